#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One SQLite connection to the record: one table of (key, kind, value) rows, written in WAL
/// mode. Only SqliteBackend uses it.
class PrefsDatabase {
 public:
  using Rows = std::vector<std::pair<std::string, PrefValue>>;
  struct Opened {
    std::unique_ptr<PrefsDatabase> db;  ///< null on failure
    /// The file itself is bad (not a database, not ours, damaged pages), as opposed to one that
    /// cannot be reached now (full disk, read-only, permissions, I/O error, locks).
    bool damaged = false;
    std::string reason;  ///< what went wrong, on failure
  };

  /// How createWhole() went.
  enum class Creation { made, madeByAnother, failed };
  /// Makes a new record at `file` whole before it appears there: the schema goes into a file
  /// beside it, which is then linked into place unless another copy of the game made one first.
  /// So no copy ever finds a record half made, and an empty file at the record's place is always
  /// damage. `failed` (with `error`): open() may still create it in place.
  static Creation createWhole(const std::filesystem::path& file, std::string& error);
  /// Opens `file` for writing (creating it when absent) and validates it. A new file is made
  /// without a single sync: it holds nothing to lose yet, and the first durable write syncs it;
  /// `madeNow` says createWhole() has just made it so.
  static Opened open(const std::filesystem::path& file, bool madeNow = false);
  /// Opens `file` read-only in a way that writes nothing beside it (no shared-memory index),
  /// for a record that cannot be opened for writing. `logHasFrames` false allows opening it as
  /// immutable, which works even on read-only media.
  static Opened openToRead(const std::filesystem::path& file, bool logHasFrames);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  /// Reads every row; a row that breaks the schema's rules is skipped with a warning.
  bool readRows(Rows& rows);
  /// In one transaction, all or none: reads the stored record, asks `resolve` for the rows and
  /// writes them; keys and values are bound, never spliced into SQL. `durable` syncs them to
  /// disk before returning.
  bool write(const PrefsBackend::Resolve& resolve, bool durable);
  /// True: wait up to two seconds for another connection's lock; false: fail at once, busy.
  void waitForLocks(bool wait);
  /// Moves the log into the main file, syncs both and empties the log.
  bool checkpoint();
  /// SQLite's message for the last failure, and its result code.
  const std::string& lastError() const { return error_; }
  int lastCode() const { return code_; }

 private:
  explicit PrefsDatabase(sqlite3* db);
  static Opened connect(const std::string& name, int flags, bool exclusive);
  static Opened validated(std::unique_ptr<PrefsDatabase> db, bool forWriting);
  std::optional<Opened> check(bool forWriting);
  bool prepareStatements();
  bool readRecord(PrefsBackend::Record& record);
  bool run(sqlite3_stmt* statement);
  bool put(const PrefsBackend::Row& row);
  bool fail();
  static int onLogWrite(void* self, sqlite3* db, const char* name, int frames);

  sqlite3* db_;
  std::string error_;
  int code_ = 0;
  int logFrames_ = 0;
  bool hasTable_ = false;
  bool unsyncedFile_ = false;  ///< created without a sync; the first durable write syncs it
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* syncFull_ = nullptr;
  sqlite3_stmt* syncNormal_ = nullptr;
};

}  // namespace engine
