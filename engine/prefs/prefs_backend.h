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

namespace engine {

/// A preference value: a 32-bit integer or a text.
using PrefValue = std::variant<std::int32_t, std::string>;

/// Where the durable copy of the record stands, as the player should hear it.
enum class StorageFault {
  none,
  /// Writes do not reach storage for now (full disk, read-only file or folder, I/O error): the
  /// changes stay in memory and are retried.
  unwritable,
  /// A saved record exists but cannot be read: the game plays on defaults in memory and writes
  /// nothing over the record this session.
  unreadable,
};

/// What opening found wrong with the saved record and set right.
enum class StorageRepair {
  none,
  recordMovedAside,  ///< the file was damaged; it was moved aside and a fresh record started
  logDamaged,        ///< the log could not be applied whole; it was copied aside when not empty
};

/// Where a PreferenceStore keeps its record durably. The store holds the record in memory and
/// decides when to write; a backend only loads, commits and syncs.
class PrefsBackend {
 public:
  /// One row to write: a key and its value, both borrowed for the call.
  struct Row {
    std::string_view key;
    const PrefValue* value;
  };
  struct Loaded {
    std::vector<std::pair<std::string, PrefValue>> rows;
    StorageFault fault = StorageFault::none;
    StorageRepair repair = StorageRepair::none;
  };

  virtual ~PrefsBackend() = default;
  /// Reads the whole record; called once, before anything else. Logs what it finds wrong.
  virtual Loaded load() = 0;
  /// Writes `rows` all or none. `durable`: they are on stable storage when this returns true.
  /// False: nothing was written; lastError() says why.
  virtual bool commit(std::span<const Row> rows, bool durable) = 0;
  /// Makes every earlier commit durable and empties the log, so that damage to the log can cost
  /// no more than what is written after this.
  virtual bool checkpoint() = 0;
  /// Why the last commit() or checkpoint() failed.
  virtual const std::string& lastError() const = 0;
  /// The record's place, for log lines.
  virtual std::string where() const = 0;
};

/// The platform's durable backend for the record at `file`: SQLite on the desktop, the
/// browser's storage in the WebAssembly build (web/storage). Each build links one definition.
std::unique_ptr<PrefsBackend> openRecordBackend(std::filesystem::path file);

}  // namespace engine
