/*
 * Gives a test a directory of its own for the lifetime of one object.
 */
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace testing_support {

/// A fresh directory (under the system's temporary directory unless told), removed with
/// everything in it.
class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / "hoops-test-XXXXXX").string();
    // mkdtemp writes the generated name over the trailing X characters, so it needs a mutable
    // string, which then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::filesystem::filesystem_error("mkdtemp",
                                              std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
  }
  // With a copy, two objects would remove the same directory.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
