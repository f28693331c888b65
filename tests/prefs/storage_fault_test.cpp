// The saved record under real faults: what the player keeps, what is kept aside, what is
// logged and what the notice is told, for each fault. Most rows inject the fault under SQLite
// (deterministic, no privileges); the rows marked "real" make it on a small tmpfs mount and skip
// where mounting is not permitted.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "engine/events/events.h"
#include "engine/prefs/preference_store.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/prefs/record_files.h"
#include "tests/prefs/small_mount.h"
#include "tests/support/recording_sink.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::StorageFault;
using engine::StorageRepair;
using prefs_test::FaultVfs;
using prefs_test::readBytes;
using prefs_test::SmallMount;
using prefs_test::storedCell;
using prefs_test::writeBytes;

// Appends to the name without a separator, giving "prefs.sqlite-wal"; the / operator would name a
// file inside a folder.
fs::path withSuffix(const fs::path& file, const char* suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// The record of a player with best 6 who gave consent, closed cleanly.
void savedRecord(const fs::path& file) {
  // No commit is asked for: the destructor writes both values when the function returns.
  PreferenceStore store(file);
  store.setInt("Best", 6);
  store.setInt("Useragree", 1);
}

// A record checkpointed at best 6, then ten commits (best 7 to 16, one frame each) in its log,
// left as a killed process leaves it: log and index in place, no checkpoint on close.
void recordWithLog(const fs::path& file) {
  prefs_test::runThenKill([&file] {
    PreferenceStore store(file);
    store.setInt("Useragree", 1);
    store.setInt("Best", 6);
    // Moves best 6 and the consent into the main file and empties the log. The ten commits after
    // it are then frames 1 to 10, and frame n holds best 6 + n, which is how the rows below arrive
    // at their expected values.
    store.checkpoint();
    for (int best = 7; best <= 16; ++best) {
      store.setInt("Best", best);
      store.commitPending();
    }
    prefs_test::killNow();
  });
}

// The write-ahead log starts with a 32-byte header. Counted from 0, frame i begins at 32 + i *
// 4120, since a frame is a 24-byte header followed by one page.
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrame = 24 + 4096;

// What a row does to the record and what it expects of it.
struct Ctx {
  fs::path file;
  // Null in rows with a real mount, as `mount` is in the others, so a row may only use the one
  // that matches its realMount.
  FaultVfs* vfs = nullptr;
  SmallMount* mount = nullptr;
};

struct FaultCase {
  const char* name;
  bool realMount;
  std::function<void(Ctx&)> make;     ///< before the store opens: the files and the fault
  std::function<void(Ctx&)> midPlay;  ///< after the open, before the write; may be empty
  std::function<void(Ctx&)> repair;   ///< takes the fault away again
  int best;                           ///< what the player has on opening
  int useragree;
  StorageFault fault;  ///< what the notice is told, after the write
  StorageRepair found;
  // A bare file name, compared with the full list of files moved aside.
  const char* kept;        ///< what lies beside the record afterwards, or nullptr
  const char* logged;      ///< a part of the error line, or nullptr for silence
  bool writesAfterRepair;  ///< the write made during the fault reaches the file
  // The test writes 9 during the fault, so this is 9 where that write gets through and the old 6
  // where it does not.
  int bestAfterRestart;    ///< what the next start reads once the fault is gone
};

// For rows whose damage the store deals with on opening, so there is nothing left to take away.
void noFault(Ctx&) {}

const FaultCase kCases[] = {
    {"full disk at open", false,
     [](Ctx& c) {
       // The record has to be saved before the fault is switched on, or there would be nothing to
       // keep.
       savedRecord(c.file);
       c.vfs->faults.diskFull = true;
     },
     nullptr, [](Ctx& c) { c.vfs->faults.diskFull = false; }, 6, 1, StorageFault::unwritable,
     StorageRepair::none, nullptr, "cannot write", true, 9},
    {"full disk mid-play", false, [](Ctx& c) { savedRecord(c.file); },
     [](Ctx& c) { c.vfs->faults.diskFull = true; }, [](Ctx& c) { c.vfs->faults.diskFull = false; },
     6, 1, StorageFault::unwritable, StorageRepair::none, nullptr, "cannot write", true, 9},
    {"read-only file", false,
     [](Ctx& c) {
       savedRecord(c.file);
       c.vfs->faults.readOnlyFiles = true;
     },
     nullptr, [](Ctx& c) { c.vfs->faults.readOnlyFiles = false; }, 6, 1, StorageFault::unwritable,
     StorageRepair::none, nullptr, "cannot write", true, 9},
    {"read-only folder", false,
     [](Ctx& c) {
       savedRecord(c.file);
       c.vfs->faults.noNewFiles = true;
     },
     nullptr, [](Ctx& c) { c.vfs->faults.noNewFiles = false; }, 6, 1, StorageFault::unwritable,
     StorageRepair::none, nullptr, "cannot write", true, 9},
    {"unreadable file", false,
     [](Ctx& c) {
       savedRecord(c.file);
       // The player starts from fallbacks, and the 9 written in this state stays out of the file
       // even after the repair, because it would replace a record nobody has read. The next start
       // finds 6 again.
       c.vfs->faults.unreadable = true;
     },
     nullptr, [](Ctx& c) { c.vfs->faults.unreadable = false; }, 0, 0, StorageFault::unreadable,
     StorageRepair::none, nullptr, "cannot read", false, 6},
    {"failing device", false,
     [](Ctx& c) {
       savedRecord(c.file);
       c.vfs->faults.ioErrors = true;
     },
     nullptr, [](Ctx& c) { c.vfs->faults.ioErrors = false; }, 0, 0, StorageFault::unreadable,
     StorageRepair::none, nullptr, "cannot read", false, 6},
    {"log cut in half", false,
     [](Ctx& c) {
       recordWithLog(c.file);
       const fs::path wal = withSuffix(c.file, "-wal");
       // The log is 32 + 10 * 4120 = 41232 bytes long, so half is 20616. That holds four whole
       // frames and 4104 of the fifth's 4120 bytes, and frame 4 carries best 10.
       fs::resize_file(wal, fs::file_size(wal) / 2);
     },
     nullptr, noFault, 10, 1, StorageFault::none, StorageRepair::logDamaged,
     "prefs.sqlite-wal.corrupt-1", "cut short inside frame", true, 9},
    {"log with garbage in the middle", false,
     [](Ctx& c) {
       recordWithLog(c.file);
       const fs::path wal = withSuffix(c.file, "-wal");
       std::string bytes = readBytes(wal);
       // Offset 32 + 4 * 4120 + 1000 = 17512 lies in the page of the fifth frame. The four frames
       // before it still pass, which again gives best 10.
       bytes.replace(kLogHeader + 4 * kFrame + 1000, 64, std::string(64, '\x5a'));
       writeBytes(wal, bytes);
     },
     nullptr, noFault, 10, 1, StorageFault::none, StorageRepair::logDamaged,
     "prefs.sqlite-wal.corrupt-1", "frame 5 fails its checksum", true, 9},
    {"log with a bad header", false,
     [](Ctx& c) {
       recordWithLog(c.file);
       const fs::path wal = withSuffix(c.file, "-wal");
       std::string bytes = readBytes(wal);
       // Bytes 24 to 31 of the header are its checksum. With the header refused no frame counts,
       // and the player falls back to the checkpointed 6.
       bytes[25] = static_cast<char>(bytes[25] ^ 0x40);
       writeBytes(wal, bytes);
     },
     nullptr, noFault, 6, 1, StorageFault::none, StorageRepair::logDamaged,
     "prefs.sqlite-wal.corrupt-1", "header fails its checksum", true, 9},
    {"log of zero bytes", false,
     [](Ctx& c) {
       recordWithLog(c.file);
       // All ten commits are gone, which leaves the checkpointed 6. An empty log has no content
       // worth keeping, so nothing is expected beside the record.
       fs::resize_file(withSuffix(c.file, "-wal"), 0);
     },
     nullptr, noFault, 6, 1, StorageFault::none, StorageRepair::logDamaged, nullptr,
     "the log is empty but held 10 frames", true, 9},
    {"log with frames of another salt", false,
     [](Ctx& c) {
       recordWithLog(c.file);
       const fs::path wal = withSuffix(c.file, "-wal");
       std::string bytes = readBytes(wal);
       // Byte 9 of a frame lies in its salt, which must match the one in the log's header. Indexes
       // 4 to 9 are the fifth to tenth frames, so the first four remain valid.
       for (std::size_t frame = 4; frame < 10; ++frame) bytes[kLogHeader + frame * kFrame + 9] ^= 1;
       writeBytes(wal, bytes);
     },
     nullptr, noFault, 10, 1, StorageFault::none, StorageRepair::logDamaged,
     "prefs.sqlite-wal.corrupt-1", "frame 5 belongs to another log", true, 9},
    {"damaged file on a full disk", false,
     [](Ctx& c) {
       savedRecord(c.file);
       std::string bytes = readBytes(c.file);
       bytes.replace(4096, 4096, std::string(4096, '\x5a'));  // the table's page
       writeBytes(c.file, bytes);
       // Two faults at once: the damaged file is still moved aside, but the new record cannot be
       // written until there is space again.
       c.vfs->faults.diskFull = true;
     },
     nullptr, [](Ctx& c) { c.vfs->faults.diskFull = false; }, 0, 0, StorageFault::unwritable,
     StorageRepair::recordMovedAside, "prefs.sqlite.corrupt-1", "is damaged", true, 9},
    {"zero-byte file", false, [](Ctx& c) { writeBytes(c.file, ""); }, nullptr, noFault, 0, 0,
     StorageFault::none, StorageRepair::recordMovedAside, "prefs.sqlite.corrupt-1",
     "is damaged (empty, 0 bytes)", true, 9},
    {"full disk at open (real)", true,
     [](Ctx& c) {
       savedRecord(c.file);
       c.mount->fill();
     },
     nullptr, [](Ctx& c) { c.mount->free(); }, 6, 1, StorageFault::unwritable, StorageRepair::none,
     nullptr, "cannot write", true, 9},
    {"full disk mid-play (real)", true, [](Ctx& c) { savedRecord(c.file); },
     [](Ctx& c) { c.mount->fill(); }, [](Ctx& c) { c.mount->free(); }, 6, 1,
     StorageFault::unwritable, StorageRepair::none, nullptr, "cannot write", true, 9},
    {"read-only mount (real)", true,
     [](Ctx& c) {
       savedRecord(c.file);
       ASSERT_TRUE(c.mount->setReadOnly(true));
     },
     nullptr, [](Ctx& c) { ASSERT_TRUE(c.mount->setReadOnly(false)); }, 6, 1,
     StorageFault::unwritable, StorageRepair::none, nullptr, "cannot write", true, 9},
};

class StorageFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StorageFaultTest, KeepsTheRecordAndSaysWhatHappened) {
  const FaultCase& c = GetParam();
  testing_support::TempDir dir;
  std::optional<SmallMount> mount;
  if (c.realMount) {
    // The tmpfs is mounted over the temporary folder, so the record's path is the same in both
    // kinds of row.
    mount.emplace(dir.path());
    if (!mount->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << mount->error();
  }
  std::optional<FaultVfs> vfs;
  // Left out for real mounts, so those rows meet the kernel's own errors.
  if (!c.realMount) vfs.emplace();
  Ctx ctx{dir / "prefs.sqlite", vfs ? &*vfs : nullptr, mount ? &*mount : nullptr};
  c.make(ctx);
  // A failed ASSERT inside a row's function leaves just that function, so the test has to stop
  // here itself.
  if (HasFatalFailure()) return;

  engine::Events events;
  testing_support::RecordingSink sink;
  events.addSink(&sink);
  testing::internal::CaptureStderr();
  {
    PreferenceStore store(ctx.file, &events);
    EXPECT_EQ(store.getInt("Best", 0), c.best) << "what the player keeps";
    EXPECT_EQ(store.getInt("Useragree", 0), c.useragree);
    EXPECT_EQ(store.storageRepair(), c.found);
    if (c.found == StorageRepair::logDamaged) {
      // Checked while the store is open, since closing it could change the log as well.
      EXPECT_EQ(fs::file_size(withSuffix(ctx.file, "-wal")), 0u) << "the damaged log is emptied";
    }
    // The values above were read before this fault begins, so a mid-play row starts from a healthy
    // record.
    if (c.midPlay) c.midPlay(ctx);

    store.setInt("Best", 9);
    store.commitPending();
    // The commit before has already tried the write. In a failing row this is the second attempt,
    // and it must not log "cannot write" again.
    const bool durable = store.flush();
    EXPECT_EQ(store.storageFault(), c.fault);
    const bool failing = c.fault != StorageFault::none;
    EXPECT_EQ(durable, !failing);
    EXPECT_EQ(store.dirty(), failing);
    EXPECT_EQ(store.unsavedKeys(),
              failing ? std::vector<std::string>{"Best"} : std::vector<std::string>{});
    EXPECT_EQ(sink.of("flush").size(), failing ? 0u : 1u) << "a flush is announced once durable";

    c.repair(ctx);
    if (HasFatalFailure()) return;
    // No new value is set: whatever is still pending must go in now, except where the record could
    // not be read on opening.
    store.flush();
    EXPECT_EQ(store.dirty(), !c.writesAfterRepair);
    if (c.writesAfterRepair) {
      EXPECT_EQ(store.storageFault(), StorageFault::none);
      // A row that failed before announces its first flush here. The others flushed once already
      // and announce a second, although nothing was pending.
      EXPECT_EQ(sink.of("flush").size(), failing ? 1u : 2u);
    }
  }
  const std::string log = testing::internal::GetCapturedStderr();
  if (c.logged) {
    EXPECT_NE(log.find("[error] preferences:"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  } else {
    EXPECT_EQ(log, "");
  }
  if (c.fault != StorageFault::none) {
    // Equal positions mean at most one match, which also suits the rows that log "cannot read"
    // instead.
    EXPECT_EQ(log.find("cannot write"), log.rfind("cannot write")) << "said once: " << log;
  }

  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // A moved file's own log files travel with it; the row names the file.
    if (std::regex_search(name, std::regex(R"(\.corrupt-[0-9]+$)"))) beside.push_back(name);
  }
  EXPECT_EQ(beside, c.kept ? std::vector<std::string>{c.kept} : std::vector<std::string>{})
      << "nothing but a damaged log is kept aside";
  // Takes the injected faults away before the file is read through a connection of its own. The
  // store was closed with the scope above, so nothing uses the VFS any more.
  vfs.reset();
  EXPECT_EQ(storedCell(ctx.file, "SELECT value FROM prefs WHERE key = 'Best'"),
            std::to_string(c.bestAfterRestart))
      << "what the next start reads";
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// "full disk at open (real)" becomes "fulldiskatopenreal", distinct from the injected row's
// "fulldiskatopen".
INSTANTIATE_TEST_SUITE_P(Faults, StorageFaultTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& row) {
                           std::string name;
                           for (const char ch : std::string(row.param.name)) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can have.
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

}  // namespace
