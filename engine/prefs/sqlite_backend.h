#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs_backend.h"
#include "engine/prefs/prefs_database.h"

namespace engine {

/// The record in one SQLite file. Only a file that is really damaged (not a database, not ours,
/// failed integrity check) is moved aside; one that cannot be reached now (full disk, read-only
/// file or folder, permissions, I/O errors) is read if at all possible and written again as soon
/// as that works. A log that SQLite would not apply whole is copied aside before it is opened.
class SqliteBackend final : public PrefsBackend {
 public:
  explicit SqliteBackend(std::filesystem::path file);
  ~SqliteBackend() override;

  Loaded load() override;
  bool commit(const Resolve& resolve, bool durable) override;
  bool checkpoint() override;
  const std::string& lastError() const override { return error_; }
  bool busy() const override { return busy_; }
  void waitForLocks(bool wait) override;
  std::string where() const override { return file_.string(); }

 private:
  PrefsDatabase::Opened openMakingWhole();
  bool connected(bool now);
  bool failedWith(int code, std::string error);
  StorageRepair keepDamagedLog();
  bool moveDamagedFile(const std::string& reason);

  std::filesystem::path file_;
  std::unique_ptr<PrefsDatabase> db_;  ///< null: not open for writing (yet)
  /// False once a saved record was found that could not be read: writing would replace it.
  bool mayWrite_ = true;
  // Reopening costs a few file operations; after failures it is tried only every so many calls.
  int retryGap_ = 0;
  int retryIn_ = 0;
  std::string error_;
  bool busy_ = false;  ///< the last failure was another connection's lock
  bool wait_ = false;  ///< commits may wait for another connection's lock
};

}  // namespace engine
