#include "engine/prefs/sqlite_backend.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/events/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/wal_check.h"

namespace engine {
namespace {

constexpr int kMaxRetryGap = 64;

bool present(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

SqliteBackend::SqliteBackend(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<PrefsBackend> openRecordBackend(std::filesystem::path file) {
  return std::make_unique<SqliteBackend>(std::move(file));
}

SqliteBackend::~SqliteBackend() = default;

// Copies a log that SQLite would not replay whole, before SQLite replays what it can of it.
StorageRepair SqliteBackend::keepDamagedLog() {
  const LogCheck check = checkLog(file_);
  if (!check.damaged) return StorageRepair::none;
  std::filesystem::path wal = file_;
  wal += "-wal";
  std::error_code ec;
  std::string kept = "nothing to keep";
  if (std::filesystem::file_size(wal, ec) > 0 && !ec) {
    std::string error;
    const auto copy = copyAside(wal, error);
    kept = copy ? "kept a copy at " + copy->string() : "could not keep a copy: " + error;
  }
  log::error("preferences: the log of " + file_.string() + " cannot be applied whole (" +
             check.reason + "); " + kept + "; the record goes back to its last whole state");
  return StorageRepair::logDamaged;
}

bool SqliteBackend::moveDamagedFile(const std::string& reason) {
  std::string error;
  const auto aside = moveAside(file_, error);
  if (!aside) {
    log::error("preferences: " + file_.string() + " is damaged (" + reason + ") and " + error +
               "; keeping preferences in memory only");
    return false;
  }
  log::error("preferences: " + file_.string() + " is damaged (" + reason + "); moved it to " +
             aside->string() + " and starting from defaults");
  return true;
}

// Opens the record for writing; one that is not there yet is made whole first.
PrefsDatabase::Opened SqliteBackend::openMakingWhole() {
  bool madeNow = false;
  if (!present(file_)) {
    std::string error;
    // Failing here leaves the file to be made in place by open(), or its failure reported.
    madeNow = PrefsDatabase::createWhole(file_, error) == PrefsDatabase::Creation::made;
  }
  return PrefsDatabase::open(file_, madeNow);
}

PrefsBackend::Loaded SqliteBackend::load() {
  Loaded out;
  std::error_code ec;
  if (present(file_) && !std::filesystem::is_regular_file(file_, ec)) {
    // A folder or device at the record's place can never become the record.
    if (!moveDamagedFile("not a file")) {
      mayWrite_ = false;
      out.fault = StorageFault::unreadable;
      return out;
    }
    out.repair = StorageRepair::recordMovedAside;
  } else if (present(file_) && std::filesystem::file_size(file_, ec) == 0 && !ec) {
    // SQLite would take an empty file for a new record; but a record once made is never empty,
    // so this one lost what it held, and the player hears of it.
    if (moveDamagedFile("empty, 0 bytes")) out.repair = StorageRepair::recordMovedAside;
  }
  if (const StorageRepair repair = keepDamagedLog(); repair != StorageRepair::none) {
    out.repair = repair;
  }

  PrefsDatabase::Opened opened = openMakingWhole();
  if (opened.damaged) {
    if (!moveDamagedFile(opened.reason)) {
      mayWrite_ = false;
      out.fault = StorageFault::unreadable;
      return out;
    }
    out.repair = StorageRepair::recordMovedAside;
    opened = openMakingWhole();
  }
  if (opened.db) {
    PrefsDatabase::Rows rows;
    if (opened.db->readRows(rows)) {
      out.rows = std::move(rows);
      db_ = std::move(opened.db);
      db_->waitForLocks(wait_);
      // SQLite appends after the last good frame and would leave the damaged rest behind it;
      // emptying the log now keeps that from being found (and kept aside) again next time.
      if (out.repair == StorageRepair::logDamaged) db_->checkpoint();
      return out;
    }
    opened.reason = opened.db->lastError();
    opened.db.reset();
  }

  // The file cannot be opened for writing now. Without one there is nothing to read; otherwise
  // read it without writing anything, and keep every change in memory until writing works.
  if (!present(file_)) {
    log::error("preferences: cannot create " + file_.string() + " (" + opened.reason +
               "); keeping preferences in memory and retrying");
    out.fault = StorageFault::unwritable;
    return out;
  }
  const bool logHasFrames = checkLog(file_).hasFrames;
  PrefsDatabase::Opened reading = PrefsDatabase::openToRead(file_, logHasFrames);
  PrefsDatabase::Rows rows;
  if (reading.db && reading.db->readRows(rows)) {
    log::error("preferences: cannot write " + file_.string() + " (" + opened.reason +
               "); read the saved record, keeping changes in memory and retrying");
    out.rows = std::move(rows);
    out.fault = StorageFault::unwritable;
    return out;
  }
  if (reading.damaged && moveDamagedFile(reading.reason)) {
    // A fresh record cannot be made now either; it is made once writing works.
    out.repair = StorageRepair::recordMovedAside;
    out.fault = StorageFault::unwritable;
    return out;
  }
  const std::string why = reading.db ? reading.db->lastError() : reading.reason;
  log::error("preferences: cannot read " + file_.string() + " (" +
             (why == opened.reason ? why : opened.reason + "; " + why) +
             "); playing on defaults in memory and leaving the saved record as it is");
  mayWrite_ = false;
  out.fault = StorageFault::unreadable;
  return out;
}

// Opens for writing when not open; `now` skips the wait between attempts.
bool SqliteBackend::connected(bool now) {
  if (db_) return true;
  if (!mayWrite_) {
    error_ = "the saved record could not be read, so it is not written over";
    return false;
  }
  if (!now && retryIn_ > 0) {
    --retryIn_;
    return false;
  }
  PrefsDatabase::Opened opened = openMakingWhole();
  if (!opened.db) {
    error_ = opened.reason;
    retryGap_ = std::min(std::max(1, retryGap_ * 2), kMaxRetryGap);
    retryIn_ = retryGap_;
    return false;
  }
  retryGap_ = 0;
  retryIn_ = 0;
  db_ = std::move(opened.db);
  db_->waitForLocks(wait_);
  return true;
}

void SqliteBackend::waitForLocks(bool wait) {
  wait_ = wait;
  if (db_) db_->waitForLocks(wait);
}

// A full disk or another connection's lock leaves the connection usable; after a read-only or
// I/O error the next attempt starts from a fresh connection.
bool SqliteBackend::failedWith(int code, std::string error) {
  error_ = std::move(error);
  busy_ = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
  if (!busy_ && (code & 0xff) != SQLITE_FULL) db_.reset();
  return false;
}

bool SqliteBackend::commit(const Resolve& resolve, bool durable) {
  busy_ = false;
  if (!connected(durable)) return false;
  if (db_->write(resolve, durable)) return true;
  return failedWith(db_->lastCode(), db_->lastError());
}

bool SqliteBackend::checkpoint() {
  busy_ = false;
  if (!connected(true)) return false;
  if (db_->checkpoint()) return true;
  return failedWith(db_->lastCode(), db_->lastError());
}

}  // namespace engine
