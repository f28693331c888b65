#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

#include <limits>

#include "engine/events/log.h"

namespace engine {
namespace {

// "HOOP": marks the file as ours, so that some other SQLite file left at our path is moved aside
// instead of being written into.
constexpr std::int64_t kApplicationId = 0x484F4F50;
constexpr std::int64_t kSchemaVersion = 1;
// A second instance holding the write lock briefly should not stall a frame for long.
constexpr int kBusyTimeoutMs = 50;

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

PrefsDatabase::Failure classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return PrefsDatabase::Failure::transient;
    default:
      return PrefsDatabase::Failure::unusable;
  }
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
// wrote the file) is skipped with a warning rather than failing the whole record.
int readRows(sqlite3* db, std::vector<std::pair<std::string, PrefValue>>& rows) {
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
    log::warning("preferences: skipping the unreadable stored value of key \"" + key + "\"");
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& file) {
  Opened out;
  auto fail = [&out](int rc, std::string reason) {
    out.db.reset();
    out.rows.clear();
    out.failure = classify(rc);
    out.reason = std::move(reason);
    return std::move(out);
  };

  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    sqlite3_close(raw);
    return fail(rc, std::move(reason));
  }
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing normally folds the log into the file and deletes it; a file that fails the checks
  // below is moved aside together with its log, so the log must be left as it was.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The store cannot write through a read-only handle, so such a file is as good as unreadable.
  if (sqlite3_db_readonly(raw, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

  std::string check;
  rc = queryText(raw, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

  std::int64_t tables = 0;
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
  if ((rc = queryInt(raw, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK ||
      (rc = queryInt(raw, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
      (rc = queryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK) {
    return fail(rc, sqlite3_errmsg(raw));
  }
  if (tables == 0 && applicationId == 0) {
    rc = sqlite3_exec(raw, schemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      std::string reason = sqlite3_errmsg(raw);
      sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(rc, std::move(reason));
    }
  } else if (applicationId != kApplicationId || version != kSchemaVersion) {
    return fail(SQLITE_NOTADB, "not a preference file of this game (application id " +
                                   std::to_string(applicationId) + ", version " +
                                   std::to_string(version) + ")");
  }

  // WAL: a commit appends to the log without an fsync (synchronous=NORMAL), which keeps the
  // per-frame commit cheap, and it still never leaves a torn file after a crash or power loss;
  // flushes ask for the sync explicitly.
  std::string mode;
  if ((rc = queryText(raw, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) {
    return fail(rc, sqlite3_errmsg(raw));
  }
  if (mode != "wal") log::warning("preferences: write-ahead log unavailable; journal mode " + mode);
  if ((rc = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) !=
      SQLITE_OK) {
    return fail(rc, sqlite3_errmsg(raw));
  }

  if ((rc = readRows(raw, out.rows)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));
  if (!db->prepareStatements()) return fail(sqlite3_errcode(raw), sqlite3_errmsg(raw));
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out.db = std::move(db);
  return out;
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* s : {begin_, put_, commit_, rollback_, syncFull_, syncNormal_}) {
    sqlite3_finalize(s);
  }
  // Closing the last connection checkpoints the log into the main file and removes it.
  sqlite3_close(db_);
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

bool PrefsDatabase::put(const Row& row) {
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

bool PrefsDatabase::write(std::span<const Row> rows, bool durable) {
  // The sync level cannot change inside a transaction, so a durable write raises it around one.
  if (durable && !run(syncFull_)) {
    error_ = sqlite3_errmsg(db_);
    return false;
  }
  bool ok = run(begin_);
  for (auto row = rows.begin(); ok && row != rows.end(); ++row) ok = put(*row);
  if (ok) ok = run(commit_);
  if (!ok) {
    error_ = sqlite3_errmsg(db_);
    run(rollback_);  // fails harmlessly when SQLite has already rolled back or never began
  }
  if (durable) run(syncNormal_);
  return ok;
}

bool PrefsDatabase::checkpoint() {
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) ==
      SQLITE_OK) {
    return true;
  }
  error_ = sqlite3_errmsg(db_);
  return false;
}

}  // namespace engine
