/*
 * Drives the preference store through its public calls and checks what it keeps, through the same
 * store, through a reopened one, and through the bytes of the file or a separate SQLite
 * connection. The file tests work in a temporary folder: values are set, committed and perhaps
 * flushed, and an inner scope often closes the store so that its destructor has run before the
 * file is examined. The model tests near the end replace the file with small backends that share a
 * failure flag and their results with the test by reference, so that a commit can be made to fail
 * and then succeed.
 */
#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "engine/events/events.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/prefs/record_files.h"
#include "tests/support/recording_sink.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using prefs_test::readBytes;
using prefs_test::runThenKill;
using prefs_test::storedCell;
using prefs_test::writeBytes;

// The fixed seed gives the same bytes for the same size on each call, so a test can write
// garbage(4096) and later compare the moved file with a second garbage(4096).
std::string garbage(std::size_t size) {
  std::mt19937 random(7);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xff);
  return out;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  // Built from dir_, so it has to stay declared after it: members are initialised in declaration
  // order.
  fs::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(PreferenceStoreTest, FreshStoreHasNoKeysAndGivesFallbacks) {
  // An empty path asks for a store in memory, which has to answer like a new file.
  for (const fs::path& file : {file_, fs::path()}) {
    SCOPED_TRACE(file.empty() ? "in memory" : "on disk");
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("Best"));
    EXPECT_EQ(store.getInt("Best", 0), 0);
    // A second fallback for the same key shows that the caller's value comes back, not a fixed
    // zero, and that the first read stored nothing.
    EXPECT_EQ(store.getInt("Best", -3), -3);
    EXPECT_EQ(store.getString("channelId", "none"), "none");
    EXPECT_FALSE(store.dirty());
  }
}

TEST_F(PreferenceStoreTest, ReopenKeepsEveryValueExactly) {
  // The length of 3 is needed: built from the literal alone, the string would end at the NUL and
  // be just "a".
  const std::string withNul("a\0b", 3);
  {
    PreferenceStore store(file_);
    store.setInt("min", std::numeric_limits<std::int32_t>::min());
    store.setInt("max", std::numeric_limits<std::int32_t>::max());
    store.setInt("zero", 0);
    store.setString("empty", "");
    store.setString("channelId", "渠道-华为");
    store.setString("digits", "0012");  // stays a text, not a number
    // Pasted into SQL text, this key would end the statement and drop the table. Reading it back
    // unchanged shows that keys and values are handled as data.
    store.setString("x'); DROP TABLE prefs; --", "it's \"quoted\"");
    store.setString(withNul, withNul);
    store.setInt("changed", 1);
    // Two writes to one key before a single commit: the later one must win, and for "switched"
    // below the later type must win as well.
    store.setInt("changed", 2);
    store.setInt("switched", 5);
    store.setString("switched", "now a text");
    store.commitPending();
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.getInt("min", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getInt("max", 0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.getInt("zero", 9), 0);
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getString("empty", "fallback"), "");
  EXPECT_EQ(store.getString("channelId", ""), "渠道-华为");
  EXPECT_EQ(store.getString("digits", ""), "0012");
  // The text "0012" looks like a number, yet an int read must give the fallback -1 and not 12.
  EXPECT_EQ(store.getInt("digits", -1), -1);
  EXPECT_EQ(store.getString("x'); DROP TABLE prefs; --", ""), "it's \"quoted\"");
  EXPECT_EQ(store.getString(withNul, ""), withNul);
  // A key cut at its NUL would have been saved as "a", so the absence of "a" shows that all three
  // bytes went into the file.
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_EQ(store.getInt("changed", 0), 2);
  EXPECT_EQ(store.getString("switched", ""), "now a text");
  EXPECT_EQ(store.getInt("switched", -1), -1);
}

TEST_F(PreferenceStoreTest, ReadingTheOtherTypeGivesTheFallback) {
  {
    PreferenceStore store(file_);
    store.setString("lasttime", "2026-03-07 09:05:03");
    store.setInt("Best", 40);
    // Checked before anything is committed, so the rule is shown to hold for values still in
    // memory too.
    EXPECT_EQ(store.getInt("lasttime", 7), 7);
    EXPECT_EQ(store.getString("Best", "fb"), "fb");
  }
  PreferenceStore store(file_);  // the type survives the file as well
  EXPECT_TRUE(store.hasKey("lasttime"));
  EXPECT_EQ(store.getInt("lasttime", 7), 7);
  EXPECT_EQ(store.getString("Best", "fb"), "fb");
  EXPECT_EQ(store.getInt("Best", 0), 40);
}

TEST_F(PreferenceStoreTest, InMemoryStoreWorksWithoutAnyFile) {
  PreferenceStore store({});
  store.setInt("Best", 3);
  EXPECT_TRUE(store.dirty());
  // With no file behind the store a commit still succeeds and clears the pending state, so callers
  // need no special case.
  store.commitPending();
  EXPECT_FALSE(store.dirty());
  store.flush();
  EXPECT_EQ(store.getInt("Best", 0), 3);
  EXPECT_FALSE(PreferenceStore({}).hasKey("Best")) << "in-memory stores share nothing";
}

TEST_F(PreferenceStoreTest, FlushedAndCommittedWritesSurviveSigkill) {
  // The store is opened inside the child because an SQLite connection must not be carried across a
  // fork.
  runThenKill([&] {
    PreferenceStore store(file_);
    store.setInt("Best", 12);
    store.commitPending();  // a frame's commit, without flush
    store.setInt("Useragree", 1);
    store.setString("channelId", "abc");
    store.flush();
    prefs_test::killNow();  // with the store still open
  });
  // A second process opens what the first left behind and is killed in turn, so the last open has
  // to show the values of both.
  runThenKill([&] {
    PreferenceStore store(file_);
    store.setInt("player", 4);
    store.commitPending();
    prefs_test::killNow();
  });
  // The capture surrounds the constructor alone, so the empty text is a statement about opening
  // the file and nothing else.
  testing::internal::CaptureStderr();
  PreferenceStore store(file_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a killed writer leaves no damage";
  EXPECT_EQ(store.getInt("Best", 0), 12);
  EXPECT_EQ(store.getInt("Useragree", 0), 1);
  EXPECT_EQ(store.getString("channelId", ""), "abc");
  EXPECT_EQ(store.getInt("player", 0), 4);
}

TEST_F(PreferenceStoreTest, FlushWithNothingPendingSyncsEarlierCommitsIntoTheMainFile) {
  PreferenceStore store(file_);
  store.setInt("Best", 8);
  // This leaves nothing pending. The flush that follows has no change of its own to write and must
  // still bring the committed row into the main file.
  store.commitPending();
  store.flush();
  // The main file alone, without its write-ahead log, must already hold the value.
  const fs::path copy = dir_ / "copy.sqlite";
  // The copy has no "-wal" file under its own name, so SQLite has no log to take the value from.
  fs::copy_file(file_, copy);
  EXPECT_EQ(storedCell(copy, "SELECT value FROM prefs WHERE key = 'Best'"), "8");
}

TEST_F(PreferenceStoreTest, DestructorCommitsWhatIsPending) {
  {
    PreferenceStore store(file_);
    store.setInt("Coin", 70);
    EXPECT_TRUE(store.dirty());
  }
  // No commit was asked for above. The value can only have been written when the inner scope ended
  // and destroyed the store.
  EXPECT_EQ(PreferenceStore(file_).getInt("Coin", 0), 70);
}

TEST_F(PreferenceStoreTest, FailedCommitStaysPendingLogsOnceAndRetries) {
  PreferenceStore store(file_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // Taken after the store has opened, so that opening succeeds and it is the later commits that
  // meet the lock.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  store.setInt("Best", 9);
  testing::internal::CaptureStderr();
  // A lock held for a moment is waited out quietly; one held for seconds is a failure.
  for (int frame = 0; frame < 400; ++frame) store.commitPending();
  const std::string failing = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(store.dirty());
  EXPECT_NE(failing.find("cannot write " + file_.string()), std::string::npos) << failing;
  // The first and the last match share a position only if the text occurs once; the line before
  // rules out that it is missing.
  EXPECT_EQ(failing.find("cannot write"), failing.rfind("cannot write"))
      << "logged once: " << failing;
  EXPECT_EQ(store.getInt("Best", 0), 9) << "reads still see the write";

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  testing::internal::CaptureStderr();
  // Nothing is set again here: the value 9 has stayed pending through the failures and goes in
  // with the first commit after the lock is released.
  store.commitPending();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("works again"), std::string::npos);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(storedCell(file_, "SELECT value FROM prefs WHERE key = 'Best'"), "9");
}

TEST_F(PreferenceStoreTest, EmitsWritesAndFlushes) {
  engine::Events events;
  testing_support::RecordingSink sink;
  events.addSink(&sink);
  // Declared after events and the sink, so the store is destroyed first and its pointer to events
  // stays valid for its whole life.
  PreferenceStore store(file_, &events);
  store.setInt("Best", 12);
  store.setString("channelId", "渠道");
  store.commitPending();
  store.flush();

  // Two writes and one flush make three entries, so the commit between them adds none. The check
  // is fatal because the lines below index into the list.
  ASSERT_EQ(sink.entries.size(), 3u);
  EXPECT_EQ(sink.entries[0].kind, "pref");
  EXPECT_EQ(sink.entries[0].fields, (nlohmann::json{{"key", "Best"}, {"value", 12}}));
  EXPECT_EQ(sink.entries[1].kind, "pref");
  EXPECT_EQ(sink.entries[1].fields, (nlohmann::json{{"key", "channelId"}, {"value", "渠道"}}));
  EXPECT_EQ(sink.entries[2].kind, "flush");
  EXPECT_EQ(sink.entries[2].fields, nlohmann::json::object());
}

// Damaged files at the store's path, and what must still be found beside it afterwards. Files
// that only cannot be reached now are never moved: see storage_fault_test.cpp.
struct UnusableCase {
  const char* name;
  // Runs before the store opens and puts the damaged thing at its path.
  std::function<void(const fs::path& file)> make;
  // Receives the path the thing was moved to and checks that its content came through unchanged.
  std::function<void(const fs::path& aside)> kept;
};

const UnusableCase kUnusableCases[] = {
    {"garbage bytes with a stale log",
     [](const fs::path& file) {
       writeBytes(file, garbage(4096));
       // The += works on a temporary copy of the path, so `file` itself keeps its name.
       writeBytes(fs::path(file) += "-wal", "old log");
     },
     [](const fs::path& aside) {
       EXPECT_EQ(readBytes(aside), garbage(4096));
       // The log has to follow its database under the new name, here prefs.sqlite.corrupt-1-wal.
       // Left at the old name it would lie beside the fresh file.
       EXPECT_EQ(readBytes(fs::path(aside) += "-wal"), "old log");
     }},
    {"another program's database",
     [](const fs::path& file) {
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       // This is a well-formed database that merely lacks the store's table, so being readable by
       // SQLite is not enough for the store to accept a file.
       sqlite3_exec(db, "CREATE TABLE scores(x); INSERT INTO scores VALUES(42);", nullptr, nullptr,
                    nullptr);
       sqlite3_close(db);
     },
     [](const fs::path& aside) { EXPECT_EQ(storedCell(aside, "SELECT x FROM scores"), "42"); }},
    {"our file with damaged pages",
     [](const fs::path& file) {
       { PreferenceStore(file).setInt("Best", 77); }
       std::string bytes = readBytes(file);
       // The damage goes into the second 4096-byte page, so two whole pages must exist. The first
       // page, with the database header, stays intact, and the file still looks like SQLite from
       // its start.
       ASSERT_GE(bytes.size(), 8192u);
       bytes.replace(4096, 4096, garbage(4096));  // the table's page
       writeBytes(file, bytes);
     },
     [](const fs::path& aside) { EXPECT_EQ(readBytes(aside).substr(4096, 4096), garbage(4096)); }},
    {"a directory",
     [](const fs::path& file) {
       // A directory cannot be opened as a database, and moving it has to take its content along.
       fs::create_directory(file);
       writeBytes(file / "inside.txt", "kept");
     },
     [](const fs::path& aside) { EXPECT_EQ(readBytes(aside / "inside.txt"), "kept"); }},
};

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideOnceAndTheStoreStartsEmpty) {
  for (const UnusableCase& c : kUnusableCases) {
    SCOPED_TRACE(c.name);
    // A folder for each row lets the numbering start at corrupt-1 again and keeps one row's
    // leftovers away from the next.
    testing_support::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const fs::path aside = dir / "prefs.sqlite.corrupt-1";
    c.make(file);

    testing::internal::CaptureStderr();
    {
      PreferenceStore store(file);
      // The row with damaged pages had saved Best 77, so this also shows that nothing is carried
      // over from the damaged file.
      EXPECT_FALSE(store.hasKey("Best"));
      // The repair tells what was found on opening, the fault whether saving works now. After the
      // move the fresh file takes writes, so the two differ.
      EXPECT_EQ(store.storageRepair(), engine::StorageRepair::recordMovedAside);
      EXPECT_EQ(store.storageFault(), engine::StorageFault::none);
      // Left pending on purpose: the end of the scope commits it, and the reopened store below
      // must read 5.
      store.setInt("Best", 5);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[error]"), std::string::npos) << log;
    EXPECT_NE(log.find(file.string() + " is damaged"), std::string::npos) << log;
    EXPECT_NE(log.find("moved it to " + aside.string()), std::string::npos) << log;
    c.kept(aside);

    testing::internal::CaptureStderr();
    EXPECT_EQ(PreferenceStore(file).getInt("Best", 0), 5) << "the fresh file works";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt-2")) << "moved aside once";
  }
}

TEST_F(PreferenceStoreTest, EarlierCopiesMovedAsideAreNeverOverwritten) {
  writeBytes(file_, "first bad file");
  testing::internal::CaptureStderr();
  { PreferenceStore store(file_); }
  // Replaces the working file that the first store left here. The name corrupt-1 is already in
  // use, so this one must become corrupt-2.
  writeBytes(file_, "second bad file");
  { PreferenceStore store(file_); }
  // Ends the capture; what was logged is of no interest to this test.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(readBytes(dir_ / "prefs.sqlite.corrupt-1"), "first bad file");
  EXPECT_EQ(readBytes(dir_ / "prefs.sqlite.corrupt-2"), "second bad file");
}

TEST_F(PreferenceStoreTest, UncreatableFileKeepsChangesPendingNamesThemAndTouchesNothing) {
  // SQLite creates a missing file but not a missing folder, so the open fails. The last check of
  // the test shows that the store does not create the folder either.
  const fs::path file = dir_ / "missing" / "prefs.sqlite";
  testing::internal::CaptureStderr();
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.storageFault(), engine::StorageFault::unwritable);
    store.setInt("Best", 2);
    store.setString("channelId", "c");
    // The third write hits a key that is already pending. Keys are counted, not writes, so the
    // summary says 2 changes.
    store.setInt("Best", 3);
    EXPECT_FALSE(store.commitPending());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("Best", 0), 3);
    EXPECT_EQ(store.unsavedKeys(), (std::vector<std::string>{"Best", "channelId"}));
    EXPECT_EQ(store.unsavedSummary(), "2 changes unsaved (Best, channelId)");
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("cannot create " + file.string()), std::string::npos) << log;
  // This line comes from the destructor, which ran at the end of the scope with the two changes
  // still unsaved.
  EXPECT_NE(log.find("at exit 2 changes unsaved (Best, channelId), not saved to " + file.string()),
            std::string::npos)
      << log;
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(PreferenceStoreTest, NewStoreIsMadeWithoutASyncAndItsFirstFlushSyncsIt) {
  // SQLite chooses the VFS when a connection is opened, so this must exist before the first store
  // and outlive the last one.
  prefs_test::FaultVfs vfs;
  { PreferenceStore store(file_); }
  EXPECT_EQ(vfs.syncs, 0) << "nothing to lose yet";

  // Without the file the next store has to create its own, which makes the flush below the first
  // one of a new file.
  fs::remove(file_);
  PreferenceStore store(file_);
  store.setInt("Useragree", 1);
  ASSERT_TRUE(store.flush());
  // The count was still 0 after the first store, so a sync counted now belongs to the second.
  EXPECT_GT(vfs.syncs, 0);
  // The durable flush must not depend on the unsynced file: the main file alone holds it.
  const fs::path copy = dir_ / "copy.sqlite";
  fs::copy_file(file_, copy);
  EXPECT_EQ(storedCell(copy, "SELECT value FROM prefs WHERE key = 'Useragree'"), "1");
}

TEST_F(PreferenceStoreTest, CheckpointEmptiesTheLogAndLongLogsCheckpointThemselves) {
  const fs::path wal = fs::path(file_) += "-wal";
  PreferenceStore store(file_);
  store.setInt("Best", 1);
  store.commitPending();
  EXPECT_GT(fs::file_size(wal), 0u);
  store.checkpoint();
  // The size must be exactly zero. SQLite's milder checkpoint modes copy the frames but leave the
  // log file at its length.
  EXPECT_EQ(fs::file_size(wal), 0u);
  const fs::path copy = dir_ / "copy.sqlite";
  fs::copy_file(file_, copy);
  EXPECT_EQ(storedCell(copy, "SELECT value FROM prefs WHERE key = 'Best'"), "1");

  // A session without scene loads or level ends still keeps the log short.
  for (int best = 2; best < 1200; ++best) {
    store.setInt("Best", best);
    store.commitPending();
  }
  // A frame is a 24-byte header and a 4096-byte page, so the limit is 1001 * 4120 = 4,124,120
  // bytes. The 1198 commits of the loop, at one frame or more apiece, would need at least
  // 4,935,760 bytes if the log were never reused.
  EXPECT_LT(fs::file_size(wal), 1001u * (24 + 4096));
}

// A backend that fails while told to and records what the store asks of it: the store's own
// promises, whatever holds the record.
class ScriptedBackend : public engine::PrefsBackend {
 public:
  struct Call {
    std::vector<std::string> keys;
    // True when the store asks for a flush, false for an ordinary frame's commit.
    bool durable;
  };
  // Both references belong to the test and must outlive the store, which owns this backend.
  explicit ScriptedBackend(std::vector<Call>& calls, bool& failing)
      : calls_(calls), failing_(failing) {}
  Loaded load() override { return {{{"Best", 4}}, engine::StorageFault::none, {}}; }
  bool commit(const Resolve& resolve, bool durable) override {
    Call call{{}, durable};
    // An empty record is passed in, so the rows that come back are the store's pending changes
    // with nothing to merge against. Their keys are copied into strings that last beyond this
    // call.
    for (const Row& row : resolve({})) call.keys.emplace_back(row.key);
    // Recorded before the result is decided, so a failed attempt appears in the list as well.
    calls_.push_back(std::move(call));
    return !failing_;
  }
  bool checkpoint() override { return !failing_; }
  const std::string& lastError() const override { return error_; }
  std::string where() const override { return "the scripted backend"; }

 private:
  std::vector<Call>& calls_;
  bool& failing_;
  std::string error_ = "scripted failure";
};

TEST(PreferenceStoreModel, AFailedFlushIsRetriedDurablyAndAnnouncedOnlyThen) {
  std::vector<ScriptedBackend::Call> calls;
  bool failing = true;
  engine::Events events;
  testing_support::RecordingSink sink;
  events.addSink(&sink);
  PreferenceStore store(std::make_unique<ScriptedBackend>(calls, failing), &events);
  EXPECT_EQ(store.getInt("Best", 0), 4) << "reads come from what the backend loaded";

  store.setInt("Useragree", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("flush failed; 1 change unsaved (Useragree)"), std::string::npos) << log;
  EXPECT_EQ(store.storageFault(), engine::StorageFault::unwritable);
  EXPECT_TRUE(sink.of("flush").empty());

  failing = false;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(store.dirty());
  // A plain commit, not a flush. The flush that failed is still owed, so the store has to ask the
  // backend for a durable write here.
  EXPECT_TRUE(store.commitPending());
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(calls.size(), 2u);
  // Best was loaded but not changed, so it is not written back.
  EXPECT_EQ(calls[1].keys, std::vector<std::string>{"Useragree"});
  EXPECT_TRUE(calls[1].durable) << "the owed flush is retried as a flush";
  EXPECT_EQ(sink.of("flush").size(), 1u);
  EXPECT_EQ(store.storageFault(), engine::StorageFault::none);
  EXPECT_FALSE(store.dirty());

  store.setInt("Best", 5);
  store.commitPending();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FALSE(calls[2].durable) << "an ordinary frame's commit again";
  EXPECT_EQ(sink.of("flush").size(), 1u);
}

}  // namespace

namespace {

// Storage that refused the read at load and holds `stored`; it takes writes once `refusing` is
// false, as the browser's storage does after a passing refusal.
class UnreadBackend : public engine::PrefsBackend {
 public:
  // The test keeps the record and the flag, so it can end the refusal and look at the stored
  // values while the store is still open.
  UnreadBackend(Record& stored, bool& refusing) : stored_(stored), refusing_(refusing) {}
  Loaded load() override {
    Loaded out;
    out.fault = engine::StorageFault::unwritable;
    // Tells the store that the empty record means "not read", which it could not tell from a
    // player with nothing saved.
    out.unread = true;
    return out;
  }
  bool commit(const Resolve& resolve, bool /*durable*/) override {
    // Returns before resolve is called, so a refused attempt merges nothing.
    if (refusing_) return false;
    // Here the real record is handed over, at the moment of writing. The merge rules work on these
    // values and return the rows that should go in.
    for (const Row& row : resolve(stored_))
      stored_.insert_or_assign(std::string(row.key), *row.value);
    return true;
  }
  bool checkpoint() override { return !refusing_; }
  const std::string& lastError() const override { return error_; }
  std::string where() const override { return "storage that refused the first read"; }

 private:
  Record& stored_;
  bool& refusing_;
  std::string error_ = "refused";
};

// What the game wrote while it could not read the record goes in by the keys' rules once it can:
// a last-writer key it set without knowing the saved one (a stamp made because none was known)
// does not replace it, the best only rises, videos add up, and new keys are written.
TEST(PreferenceStoreModel, WritesMadeBeforeTheRecordCouldBeReadNeverReplaceIt) {
  engine::PrefsBackend::Record stored{
      {"lasttime", std::string("2026-12-21 09:00:00")}, {"Best", 981}, {"videoadviewcount", 5}};
  bool refusing = true;
  testing::internal::CaptureStderr();
  PreferenceStore store(std::make_unique<UnreadBackend>(stored, refusing), nullptr);
  // Set before the first write, since the merge in the later commit depends on it. Keys not named
  // here get the default rule.
  store.setMergeRules([](std::string_view key) {
    if (key == "Best") return engine::KeyMerge{engine::MergeRule::highestInPeriod, "lasttime"};
    if (key == "videoadviewcount") return engine::KeyMerge{engine::MergeRule::counted, {}};
    return engine::KeyMerge{};
  });
  store.setString("lasttime", "2026-12-31 18:00:00");
  store.setInt("Best", 3);
  store.setInt("videoadviewcount", 1);
  store.setInt("player", 4);
  EXPECT_FALSE(store.commitPending());
  refusing = false;
  EXPECT_TRUE(store.commitPending());
  testing::internal::GetCapturedStderr();

  EXPECT_EQ(std::get<std::string>(stored["lasttime"]), "2026-12-21 09:00:00");
  // The stored 981 beats the 3 written blind, the counter below becomes 5 + 1 = 6, and "player",
  // unknown to the record, goes in as 4.
  EXPECT_EQ(std::get<std::int32_t>(stored["Best"]), 981);
  EXPECT_EQ(std::get<std::int32_t>(stored["videoadviewcount"]), 6);
  EXPECT_EQ(std::get<std::int32_t>(stored["player"]), 4);
  EXPECT_EQ(store.getInt("Best", 0), 981) << "the game sees the saved record from now on";
  EXPECT_EQ(store.getString("lasttime", ""), "2026-12-21 09:00:00");
  EXPECT_EQ(store.storageFault(), engine::StorageFault::none);

  // Once read, this copy's own changes are its own again.
  store.setString("lasttime", "2026-12-31 18:05:00");
  EXPECT_TRUE(store.commitPending());
  // The same key lost to the stored stamp before; now that the saved value is known, a change
  // replaces it.
  EXPECT_EQ(std::get<std::string>(stored["lasttime"]), "2026-12-31 18:05:00");
}

}  // namespace
