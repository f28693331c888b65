#pragma once

#include <sqlite3.h>

namespace prefs_test {

/// Faults a real disk shows, injected under SQLite while one of these is alive: it registers
/// itself as the default VFS over the one it found, and puts that back when it goes.
class FaultVfs {
 public:
  struct Faults {
    bool unreadable = false;     ///< the database file cannot be opened at all (no permission)
    bool readOnlyFiles = false;  ///< files open read-only, as a file the player may not write
    bool noNewFiles = false;     ///< no file can be created, as in a read-only folder
    bool diskFull = false;       ///< nothing can grow: writes past the end, new index space
    bool ioErrors = false;       ///< every read and write fails, as on a failing device
  };

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  Faults faults;
  int syncs = 0;  ///< xSync calls on any file (each is an fsync or fdatasync)

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_;
};

}  // namespace prefs_test
