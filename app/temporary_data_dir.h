#pragma once

#include <filesystem>

namespace hoops {

/// A fresh data directory for a run that must not touch the player's saved data (a headless
/// run, a scenario replayed in the window); removed with everything in it. When none can be
/// made it says so on standard error and path() is empty: preferences then stay in memory.
class TemporaryDataDir {
 public:
  TemporaryDataDir();
  ~TemporaryDataDir();
  TemporaryDataDir(const TemporaryDataDir&) = delete;
  TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace hoops
