#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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
  /// The whole record as storage holds it, by key.
  using Record = std::map<std::string, PrefValue, std::less<>>;
  /// Chooses the rows a commit writes from what storage holds at that moment. It is called
  /// under the same lock as the write, so no other copy of the game can write in between; the
  /// rows it returns stay valid until commit() returns.
  using Resolve = std::function<std::span<const Row>(const Record& stored)>;
  struct Loaded {
    std::vector<std::pair<std::string, PrefValue>> rows;
    StorageFault fault = StorageFault::none;
    StorageRepair repair = StorageRepair::none;
    /// The record could not be read for now; the first commit that succeeds reads it.
    bool unread = false;
  };

  virtual ~PrefsBackend() = default;
  /// Reads the whole record; called once, before anything else. Logs what it finds wrong.
  virtual Loaded load() = 0;
  /// Reads what storage holds now, lets `resolve` choose the rows from it and writes them, all
  /// or none. `durable`: they are on stable storage when this returns true. False: nothing was
  /// written; lastError() says why, and busy() whether only another copy's lock was in the way.
  /// A commit never waits for another process's lock unless waitForLocks(true) was called.
  virtual bool commit(const Resolve& resolve, bool durable) = 0;
  /// Makes every earlier commit durable and empties the log, so that damage to the log can cost
  /// no more than what is written after this.
  virtual bool checkpoint() = 0;
  /// Why the last commit() or checkpoint() failed.
  virtual const std::string& lastError() const = 0;
  /// The last failure was only another copy of the game holding the record for a moment.
  virtual bool busy() const { return false; }
  /// True: commits may wait a while for another process's lock (at exit, not during a frame).
  virtual void waitForLocks(bool /*wait*/) {}
  /// The record's place, for log lines.
  virtual std::string where() const = 0;
};

/// The platform's durable backend for the record at `file`: SQLite on the desktop, the
/// browser's storage in the WebAssembly build (web/storage). Each build links one definition.
std::unique_ptr<PrefsBackend> openRecordBackend(std::filesystem::path file);

}  // namespace engine
