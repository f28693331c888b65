#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Events;

/// Integer and text values by key in one SQLite file. Reads come from memory; writes are
/// batched and committed by commitPending() (the app calls it at the end of every frame that
/// wrote); flush() makes everything durable at once. An unreadable or corrupt file is moved
/// aside, logged, and the store starts empty.
class PreferenceStore {
 public:
  /// `file` empty: an in-memory store that never touches disk. `events` receives `pref` and
  /// `flush` events.
  explicit PreferenceStore(std::filesystem::path file, Events* events = nullptr);
  ~PreferenceStore();  ///< commits what is pending
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool hasKey(std::string_view key) const;
  /// The stored integer, or `fallback` when the key is absent or holds a text.
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
  void setInt(std::string_view key, std::int32_t value);
  /// The stored text, or `fallback` when the key is absent or holds an integer.
  std::string getString(std::string_view key, std::string_view fallback) const;
  void setString(std::string_view key, std::string_view value);

  /// Commits pending writes in one transaction and syncs the file to disk.
  void flush();
  /// Commits pending writes (one transaction) if there are any.
  void commitPending();
  bool dirty() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
