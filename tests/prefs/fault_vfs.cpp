/*
 * Wraps SQLite's default VFS so that tests can make opens, reads, writes, syncs and deletes fail
 * on demand. The constructor registers a copy of the real VFS with its open and delete replaced;
 * faultOpen then gives each opened file the kMethods table, whose functions check the fault flags
 * and otherwise forward to the real file. Flags and sync counter are reached by pointer into the
 * FaultVfs, so a flag changed in mid-test acts on files already open. Connections must therefore
 * be closed before the FaultVfs goes.
 */
#include "tests/prefs/fault_vfs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace prefs_test {
namespace {

struct FaultFile {
  sqlite3_file base;
  FaultVfs::Faults* faults;
  int* syncs;
  std::string* name;
  // The real VFS's file object lies directly behind this struct in the one block SQLite allocates.
  // That holds only because the constructor adds sizeof(FaultFile) to szOsFile.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* self(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
const sqlite3_io_methods* methods(sqlite3_file* f) { return self(f)->real()->pMethods; }

// A file that is missing counts as 0 bytes, so with a full disk even its first region counts as
// growth.
long long sizeOnDisk(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

int faultClose(sqlite3_file* f) {
  const int rc = methods(f)->xClose(self(f)->real());
  // The block behind f belongs to SQLite; only the string made in faultOpen is freed here.
  delete self(f)->name;
  return rc;
}
int faultRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  if (self(f)->faults->ioErrors) return SQLITE_IOERR_READ;
  return methods(f)->xRead(self(f)->real(), out, n, at);
}
int faultWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  if (self(f)->faults->ioErrors) return SQLITE_IOERR_WRITE;
  // Overwriting inside the file still works on a full disk. With 8192 bytes on disk, 4096 bytes at
  // offset 4096 end at 8192 and pass, while the same write at 8192 would end at 12288 and gives
  // SQLITE_FULL.
  if (self(f)->faults->diskFull) {
    sqlite3_int64 size = 0;
    methods(f)->xFileSize(self(f)->real(), &size);
    if (at + n > size) return SQLITE_FULL;
  }
  return methods(f)->xWrite(self(f)->real(), in, n, at);
}
int faultTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return methods(f)->xTruncate(self(f)->real(), size);
}
int faultSync(sqlite3_file* f, int flags) {
  // Counted before the fault check, so a sync that is made to fail counts too.
  ++*self(f)->syncs;
  if (self(f)->faults->ioErrors) return SQLITE_IOERR_FSYNC;
  return methods(f)->xSync(self(f)->real(), flags);
}
int faultFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return methods(f)->xFileSize(self(f)->real(), size);
}
int faultLock(sqlite3_file* f, int level) { return methods(f)->xLock(self(f)->real(), level); }
int faultUnlock(sqlite3_file* f, int level) { return methods(f)->xUnlock(self(f)->real(), level); }
int faultCheckReservedLock(sqlite3_file* f, int* out) {
  return methods(f)->xCheckReservedLock(self(f)->real(), out);
}
int faultFileControl(sqlite3_file* f, int op, void* arg) {
  return methods(f)->xFileControl(self(f)->real(), op, arg);
}
int faultSectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(self(f)->real()); }
int faultDeviceCharacteristics(sqlite3_file* f) {
  return methods(f)->xDeviceCharacteristics(self(f)->real());
}
int faultShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  FaultFile* file = self(f);
  // A new region of the index needs disk space, and a new index file needs a writable folder.
  const std::string shm = *file->name + "-shm";
  // Regions are numbered from 0, so region 1 of 32768 bytes needs a file of 65536. Without extend
  // SQLite asks only for what exists, and the full disk does not matter.
  const long long needed = static_cast<long long>(region + 1) * size;
  if (extend && file->faults->diskFull && sizeOnDisk(shm) < needed) return SQLITE_IOERR_SHMSIZE;
  if (file->faults->noNewFiles && access(shm.c_str(), F_OK) != 0) return SQLITE_READONLY_CANTINIT;
  return methods(f)->xShmMap(file->real(), region, size, extend, out);
}
int faultShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return methods(f)->xShmLock(self(f)->real(), offset, n, flags);
}
void faultShmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(self(f)->real()); }
int faultShmUnmap(sqlite3_file* f, int deleteFlag) {
  return methods(f)->xShmUnmap(self(f)->real(), deleteFlag);
}
// A null pointer with SQLITE_OK means that no mapping is available, and SQLite then falls back to
// xRead, which is faultRead here.
int faultFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  // Memory-mapped reads would bypass the injected read errors.
  *out = nullptr;
  (void)f;
  (void)at;
  (void)n;
  return SQLITE_OK;
}
int faultUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return methods(f)->xUnfetch(self(f)->real(), at, p);
}

// Filled by position, so the order must match the fields of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,
    faultClose,
    faultRead,
    faultWrite,
    faultTruncate,
    faultSync,
    faultFileSize,
    faultLock,
    faultUnlock,
    faultCheckReservedLock,
    faultFileControl,
    faultSectorSize,
    faultDeviceCharacteristics,
    faultShmMap,
    faultShmLock,
    faultShmBarrier,
    faultShmUnmap,
    faultFetch,
    faultUnfetch,
};

struct Context {
  FaultVfs::Faults* faults;
  int* syncs;
  sqlite3_vfs* real;
};

int faultOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  const auto* context = static_cast<Context*>(vfs->pAppData);
  FaultVfs::Faults& faults = *context->faults;
  FaultFile* file = self(f);
  // SQLite calls xClose on a file whose pMethods is set, even after a failed open. Cleared first,
  // it makes the early returns below leave nothing to close.
  file->base.pMethods = nullptr;
  // Must be asked before the real open, which may create the file. A null name is a temporary
  // file; the checks for new and read-only files let it through.
  const bool exists = name && access(name, F_OK) == 0;
  if (faults.unreadable && (flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
  if (faults.noNewFiles && (flags & SQLITE_OPEN_CREATE) && !exists && name) return SQLITE_CANTOPEN;
  int realFlags = flags;
  if (faults.readOnlyFiles && (flags & SQLITE_OPEN_READWRITE) && name) {
    if (!exists) return SQLITE_CANTOPEN;
    // Read-write plus create becomes plain read-only, and the other bits, such as the file's kind,
    // stay.
    realFlags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  // The real VFS gets its own struct, since pAppData in ours holds the Context.
  const int rc = context->real->xOpen(context->real, name, file->real(), realFlags, outFlags);
  if (rc != SQLITE_OK) return rc;
  file->faults = context->faults;
  file->syncs = context->syncs;
  // Allocated only once the real open has succeeded, so a failed open has no string to free.
  file->name = new std::string(name ? name : "");
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}

int faultDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  const auto* context = static_cast<Context*>(vfs->pAppData);
  // A folder that takes no new files does not let entries be removed either.
  if (context->faults->noNewFiles) return SQLITE_IOERR_DELETE;
  return context->real->xDelete(context->real, name, syncDir);
}

}  // namespace

FaultVfs::FaultVfs() : real_(sqlite3_vfs_find(nullptr)) {
  // Copying the struct keeps the real functions for whatever is not replaced below.
  vfs_ = *real_;
  vfs_.zName = "hoops-fault";
  vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
  vfs_.pAppData = new Context{&faults, &syncs, real_};
  vfs_.xOpen = faultOpen;
  vfs_.xDelete = faultDelete;
  vfs_.pNext = nullptr;
  // The 1 makes it the default, so code that opens a database without naming a VFS goes through
  // it.
  sqlite3_vfs_register(&vfs_, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering the real VFS again with 1 makes it the default once more.
  sqlite3_vfs_register(real_, 1);
  delete static_cast<Context*>(vfs_.pAppData);
}

}  // namespace prefs_test
