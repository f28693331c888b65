/*
 * Gives a test a disk small enough to fill or turn read-only for real. Check mounted() before
 * fill() or setReadOnly(): without the mount, fill() would write to the file system beneath until
 * that is full.
 */
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace prefs_test {

// A tmpfs of 256 KiB at `dir`, unmounted on destruction; absent when mounting is not permitted.
class SmallMount {
 public:
  explicit SmallMount(const std::filesystem::path& dir) : dir_(dir) {
    mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
    // errno is read before another call can overwrite it.
    if (!mounted_) error_ = std::strerror(errno);
  }
  ~SmallMount() {
    // MNT_DETACH lets the unmount succeed while files are still open.
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  void fill() const {
    std::ofstream out(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // The flush after each block makes a full disk show at once and end the loop.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
  }
  void free() const { std::filesystem::remove(dir_ / "filler"); }
  bool setReadOnly(bool readOnly) const {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mount("tmpfs", dir_.c_str(), "tmpfs", flags, "size=256k") == 0;
  }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace prefs_test
