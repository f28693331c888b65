#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_backend.h"

namespace engine {

class Events;

/// How a key this copy of the game wrote is merged with what another copy stored meanwhile.
/// Only keys this copy changed are ever written, so another copy's other keys are never touched.
enum class MergeRule {
  latest,   ///< this copy's value
  highest,  ///< the higher of the two: a flag or level that is never taken back
  counted,  ///< the stored count plus what this copy added to it since it last read it
  /// The higher of the two within a period marked by a stamp key: a lower value goes through
  /// only in the commit that also writes a new stamp over the one this copy last saw.
  highestInPeriod,
};
struct KeyMerge {
  MergeRule rule = MergeRule::latest;
  std::string_view stamp;  ///< highestInPeriod: the key that marks the period
};
using MergeRules = std::function<KeyMerge(std::string_view key)>;

/// Integer and text values by key. Reads come from memory; writes are batched and committed to
/// the backend by commitPending() (the app calls it at the end of every frame that wrote);
/// flush() makes everything durable at once. A write that fails stays pending and is retried;
/// nothing is reported as saved before the backend says so. A commit writes only the keys this
/// store changed, merged by their rules with what storage holds then, and takes in what other
/// copies of the game (a second window or tab) wrote to the other keys.
class PreferenceStore {
 public:
  /// `file` empty: an in-memory store that never touches disk; otherwise the SQLite record at
  /// `file`. `events` receives `pref` and `flush` events.
  explicit PreferenceStore(std::filesystem::path file, Events* events = nullptr);
  /// A store over any backend (null: in memory only).
  PreferenceStore(std::unique_ptr<PrefsBackend> backend, Events* events);
  ~PreferenceStore();  ///< commits what is pending; logs by name what could not be saved
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// How each key is merged with another copy's writes; every key is `latest` until set.
  void setMergeRules(MergeRules rules);

  bool hasKey(std::string_view key) const;
  /// The stored integer, or `fallback` when the key is absent or holds a text.
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
  void setInt(std::string_view key, std::int32_t value);
  /// The stored text, or `fallback` when the key is absent or holds an integer.
  std::string getString(std::string_view key, std::string_view fallback) const;
  void setString(std::string_view key, std::string_view value);

  /// Commits pending writes and syncs them to disk. The `flush` event follows only once they
  /// are durable; a failed flush is logged as an error and retried by later commits, which
  /// emit the event when it finally succeeds. True when everything is durable.
  bool flush();
  /// Commits pending writes (one transaction) if there are any. True when nothing is pending.
  bool commitPending();
  /// The last commit of a run, past its last frame: waits a while for another copy's lock.
  /// True when nothing is left unsaved.
  bool commitBeforeExit();
  /// Makes everything durable and empties the backend's log, bounding what damage to the log
  /// can cost. Called at scene loads and level ends.
  void checkpoint();
  /// Something is pending or a flush is still owed.
  bool dirty() const;

  /// Keys written but not yet committed, in the order of their first pending write.
  std::vector<std::string> unsavedKeys() const;
  /// "2 changes unsaved (Best, Useragree)", or empty when nothing is unsaved.
  std::string unsavedSummary() const;
  StorageFault storageFault() const;
  StorageRepair storageRepair() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
