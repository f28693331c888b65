/*
 * Gives a test an empty directory of its own for as long as the object lives, named from the
 * process id and a counter so that concurrent processes and several objects in one process stay
 * apart.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

/// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("hoops-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // Process ids are reused, so files left by an earlier run could otherwise turn up here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
