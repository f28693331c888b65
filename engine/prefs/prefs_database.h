#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A preference value: a 32-bit integer or a text.
using PrefValue = std::variant<std::int32_t, std::string>;

/// The SQLite file behind a PreferenceStore: one table of (key, kind, value) rows, written in
/// WAL mode. Only the store uses it.
class PrefsDatabase {
 public:
  enum class Failure {
    none,
    unusable,   ///< not a database, wrong schema, damaged or unopenable: move it aside
    transient,  ///< locked by another process or out of memory: the file itself is fine
  };
  struct Opened {
    std::unique_ptr<PrefsDatabase> db;  ///< null on failure
    std::vector<std::pair<std::string, PrefValue>> rows;
    Failure failure = Failure::none;
    std::string reason;  ///< SQLite's message on failure
  };

  /// Opens (creating when absent) and validates `file`, and reads every row.
  static Opened open(const std::filesystem::path& file);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  /// One row to write: a key and its value, both borrowed for the call.
  struct Row {
    std::string_view key;
    const PrefValue* value;
  };
  /// Writes `rows` in one transaction, all or none; keys and values are bound, never spliced
  /// into SQL. `durable` syncs the log to disk before returning.
  bool write(std::span<const Row> rows, bool durable);
  /// Moves the log into the main file and syncs both, making every earlier commit durable.
  bool checkpoint();
  /// SQLite's message for the last failed write() or checkpoint().
  const std::string& lastError() const { return error_; }

 private:
  explicit PrefsDatabase(sqlite3* db);
  bool prepareStatements();
  bool run(sqlite3_stmt* statement);
  bool put(const Row& row);

  sqlite3* db_;
  std::string error_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* syncFull_ = nullptr;
  sqlite3_stmt* syncNormal_ = nullptr;
};

}  // namespace engine
