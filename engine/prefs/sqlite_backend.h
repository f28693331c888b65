#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs_backend.h"

namespace engine {

class PrefsDatabase;

/// The record in one SQLite file. Only a file that is really damaged (not a database, not ours,
/// failed integrity check) is moved aside; one that cannot be reached now (full disk, read-only
/// file or folder, permissions, I/O errors) is read if at all possible and written again as soon
/// as that works. A log that SQLite would not apply whole is copied aside before it is opened.
class SqliteBackend final : public PrefsBackend {
 public:
  explicit SqliteBackend(std::filesystem::path file);
  ~SqliteBackend() override;

  Loaded load() override;
  bool commit(std::span<const Row> rows, bool durable) override;
  bool checkpoint() override;
  const std::string& lastError() const override { return error_; }
  std::string where() const override { return file_.string(); }

 private:
  bool connected(bool now);
  void dropConnectionAfter(int code);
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
};

}  // namespace engine
