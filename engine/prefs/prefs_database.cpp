#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/events/log.h"

namespace engine {
namespace {

// "HOOP": marks the file as ours, so that some other SQLite file left at our path is moved aside
// instead of being written into.
constexpr std::int64_t kApplicationId = 0x484F4F50;
constexpr std::int64_t kSchemaVersion = 1;
// Opening and the last commit at exit wait this long for another copy of the game's lock; a
// frame never waits (waitForLocks(false)): a busy commit is tried again on a later frame.
constexpr int kPatientMs = 2000;
// About 4 MB of log at the record's page size; level ends and scene loads checkpoint long before.
constexpr int kLongLogFrames = 1000;

// The value column has no declared type so that SQLite keeps integers and texts as given (a
// declared type would convert a text such as "12" into a number).
std::string schemaSql() {
  std::string sql =
      "BEGIN;"
      "CREATE TABLE prefs("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
      "  value NOT NULL CHECK ((kind = 'int' AND typeof(value) = 'integer')"
      "                     OR (kind = 'text' AND typeof(value) = 'text'))"
      ") WITHOUT ROWID;";
  sql += "PRAGMA application_id = " + std::to_string(kApplicationId) + ";";
  sql += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
  sql += "COMMIT;";
  return sql;
}

// Runs a query of one integer cell; the statement text is a constant.
int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int64(statement, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Reads every row; a row that does not fit the schema's rules (only possible when another program
// wrote the file) is skipped, with a warning when `warn`, rather than failing the whole record.
int readAllRows(sqlite3* db, PrefsDatabase::Rows& rows, bool warn) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    std::string key = columnText(statement, 0);
    const std::string kind = columnText(statement, 1);
    const int type = sqlite3_column_type(statement, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
      if (value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max()) {
        rows.emplace_back(std::move(key), static_cast<std::int32_t>(value));
        continue;
      }
    } else if (kind == "text" && type == SQLITE_TEXT) {
      rows.emplace_back(std::move(key), columnText(statement, 2));
      continue;
    }
    if (warn)
      log::warning("preferences: skipping the unreadable stored value of key \"" + key + "\"");
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool isDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// A path as a URI file name: every byte outside the unreserved set is percent-encoded, so that
// '?', '#' and '%' in a directory name stay part of the path.
std::string fileUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::connect(const std::string& name, int flags, bool exclusive) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    Opened out{nullptr, isDamage(rc), raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    sqlite3_close(raw);
    return out;
  }
  Opened out{std::unique_ptr<PrefsDatabase>(new PrefsDatabase(raw))};
  sqlite3_busy_timeout(raw, kPatientMs);
  // Closing normally folds the log into the file and deletes it; a file that fails the checks
  // below is moved aside together with its log, so the log must be left as it was.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Set before the first read, exclusive locking keeps the log's index in memory instead of a
  // shared-memory file, which a full disk or a read-only folder cannot hold.
  if (exclusive && sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr,
                                nullptr) != SQLITE_OK) {
    return {nullptr, false, sqlite3_errmsg(raw)};
  }
  return out;
}

PrefsDatabase::Creation PrefsDatabase::createWhole(const std::filesystem::path& file,
                                                   std::string& error) {
  std::string name = file.string() + ".new-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return Creation::failed;
  }
  ::close(fd);
  Creation out = Creation::failed;
  {
    Opened made = open(name);  // SQLite takes the empty file for a new database
    if (!made.db) {
      error = made.reason;
    } else {
      made.db.reset();  // closing folds its log into it
      if (::link(name.c_str(), file.c_str()) == 0) {
        out = Creation::made;
      } else if (errno == EEXIST) {
        out = Creation::madeByAnother;
      } else {
        error = std::strerror(errno);
      }
    }
  }
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(name + suffix, ec);
  return out;
}

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& file, bool madeNow) {
  Opened out = connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
  if (!out.db) return out;
  // SQLite falls back to reading a file it may not write; the store needs to write it.
  if (sqlite3_db_readonly(out.db->db_, "main") == 1)
    return {nullptr, false, "the file is read-only"};
  out = validated(std::move(out.db), true);
  if (out.db && madeNow) out.db->unsyncedFile_ = true;
  return out;
}

PrefsDatabase::Opened PrefsDatabase::openToRead(const std::filesystem::path& file,
                                                bool logHasFrames) {
  Opened out = connect(file.string(), SQLITE_OPEN_READONLY, false);
  if (out.db) out = validated(std::move(out.db), false);
  if (out.db || out.damaged) return out;
  Opened exclusive = connect(file.string(), SQLITE_OPEN_READONLY, true);
  if (exclusive.db) exclusive = validated(std::move(exclusive.db), false);
  if (exclusive.db || exclusive.damaged || logHasFrames) return exclusive;
  // Without frames in the log nothing is lost by ignoring it, and an immutable file needs no
  // lock or index at all: that reads a record on read-only media.
  Opened immutable =
      connect(fileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false);
  if (immutable.db) immutable = validated(std::move(immutable.db), false);
  return immutable;
}

PrefsDatabase::Opened PrefsDatabase::validated(std::unique_ptr<PrefsDatabase> db, bool forWriting) {
  std::optional<Opened> problem = db->check(forWriting);
  return problem ? std::move(*problem) : Opened{std::move(db)};
}

// Checks the opened file and, for writing, creates the schema of a new one and switches to WAL.
std::optional<PrefsDatabase::Opened> PrefsDatabase::check(bool forWriting) {
  auto fail = [](int rc, std::string reason) {
    return Opened{nullptr, isDamage(rc), std::move(reason)};
  };
  std::string check;
  int rc = queryText(db_, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
  if (check != "ok") return Opened{nullptr, true, "integrity check: " + check};

  std::int64_t tables = 0;
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
  if ((rc = queryInt(db_, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK ||
      (rc = queryInt(db_, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
      (rc = queryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) {
    return fail(rc, sqlite3_errmsg(db_));
  }
  hasTable_ = tables != 0 || applicationId != 0;
  if (!hasTable_ && forWriting) {
    // Nothing to lose yet: the new file is written without a sync, and the first durable
    // write syncs it together with what it holds by then.
    sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    rc = sqlite3_exec(db_, schemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      std::string reason = sqlite3_errmsg(db_);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(rc, std::move(reason));
    }
    hasTable_ = true;
    unsyncedFile_ = true;
  } else if (hasTable_ && (applicationId != kApplicationId || version != kSchemaVersion)) {
    return Opened{nullptr, true,
                  "not a preference file of this game (application id " +
                      std::to_string(applicationId) + ", version " + std::to_string(version) + ")"};
  }
  if (!forWriting) return std::nullopt;

  // WAL: a commit appends to the log without an fsync (synchronous=NORMAL), which keeps the
  // per-frame commit cheap, and it still never leaves a torn file after a crash or power loss;
  // flushes ask for the sync explicitly.
  std::string mode;
  if ((rc = queryText(db_, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) {
    return fail(rc, sqlite3_errmsg(db_));
  }
  if (mode != "wal") log::warning("preferences: write-ahead log unavailable; journal mode " + mode);
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) !=
      SQLITE_OK) {
    return fail(rc, sqlite3_errmsg(db_));
  }
  if (!prepareStatements()) return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));
  // The store checkpoints by itself (TRUNCATE, see checkpoint()); SQLite's own automatic
  // checkpoint would restart the log in place and leave stale frames behind valid ones.
  sqlite3_wal_hook(db_, &PrefsDatabase::onLogWrite, this);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return std::nullopt;
}

int PrefsDatabase::onLogWrite(void* self, sqlite3* /*db*/, const char* /*name*/, int frames) {
  static_cast<PrefsDatabase*>(self)->logFrames_ = frames;
  return SQLITE_OK;
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* s : {begin_, put_, commit_, rollback_, syncFull_, syncNormal_}) {
    sqlite3_finalize(s);
  }
  // Closing the last connection checkpoints the log into the main file and removes it.
  sqlite3_close(db_);
}

bool PrefsDatabase::readRows(Rows& rows) {
  if (!hasTable_) return true;
  const int rc = readAllRows(db_, rows, true);
  if (rc == SQLITE_OK) return true;
  code_ = rc;
  error_ = sqlite3_errmsg(db_);
  return false;
}

bool PrefsDatabase::prepareStatements() {
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&put_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&syncFull_, "PRAGMA synchronous = FULL"},
      {&syncNormal_, "PRAGMA synchronous = NORMAL"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
        SQLITE_OK) {
      return false;
    }
  }
  return true;
}

bool PrefsDatabase::run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PrefsDatabase::fail() {
  code_ = sqlite3_extended_errcode(db_);
  error_ = sqlite3_errmsg(db_);
  return false;
}

bool PrefsDatabase::put(const PrefsBackend::Row& row) {
  static constexpr char kInt[] = "int";
  static constexpr char kText[] = "text";
  sqlite3_bind_text64(put_, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<std::int32_t>(row.value)) {
    sqlite3_bind_text(put_, 2, kInt, sizeof kInt - 1, SQLITE_STATIC);
    sqlite3_bind_int(put_, 3, *number);
  } else {
    const std::string& text = std::get<std::string>(*row.value);
    sqlite3_bind_text(put_, 2, kText, sizeof kText - 1, SQLITE_STATIC);
    sqlite3_bind_text64(put_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const bool ok = run(put_);
  // The bound buffers belong to the caller; drop them before they go away.
  sqlite3_clear_bindings(put_);
  return ok;
}

void PrefsDatabase::waitForLocks(bool wait) { sqlite3_busy_timeout(db_, wait ? kPatientMs : 0); }

// The rows as stored now, inside the write transaction: nothing can change them before COMMIT.
bool PrefsDatabase::readRecord(PrefsBackend::Record& record) {
  Rows rows;
  if (hasTable_ && readAllRows(db_, rows, false) != SQLITE_OK) return false;
  for (auto& [key, value] : rows) record.insert_or_assign(std::move(key), std::move(value));
  return true;
}

bool PrefsDatabase::write(const PrefsBackend::Resolve& resolve, bool durable) {
  // The sync level cannot change inside a transaction, so a durable write raises it around one.
  if (durable && !run(syncFull_)) return fail();
  bool ok = run(begin_);
  PrefsBackend::Record stored;
  if (ok) ok = readRecord(stored);
  const std::span<const PrefsBackend::Row> rows =
      ok ? resolve(stored) : std::span<const PrefsBackend::Row>();
  for (auto row = rows.begin(); ok && row != rows.end(); ++row) ok = put(*row);
  if (ok) ok = run(commit_);
  if (!ok) {
    fail();
    run(rollback_);  // fails harmlessly when SQLite has already rolled back or never began
  }
  if (durable) run(syncNormal_);
  if (!ok) return false;
  // A file made without a sync is durable only once the checkpoint has synced it too; until
  // then a power cut could leave it empty, and SQLite drops the log of an empty file.
  if (durable && unsyncedFile_) return checkpoint();
  if (logFrames_ >= kLongLogFrames) checkpoint();  // housekeeping; the commit stands either way
  return true;
}

bool PrefsDatabase::checkpoint() {
  // TRUNCATE empties the log file, so that no frame of an older log generation is ever left
  // behind the current one: any frame that does not chain is then damage.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail();
  logFrames_ = 0;
  unsyncedFile_ = false;
  return true;
}

}  // namespace engine
