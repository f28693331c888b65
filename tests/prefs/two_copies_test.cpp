// Two copies of the game on one saved record (two windows on one data folder): each loads the
// record, the first plays and saves while the second sits between its read and its write, then
// the second saves what it changed. Nothing the first saved may be undone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "progress/player_record.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::PreferenceStore;

struct Write {
  const char* key;
  int value;  ///< ignored when `text` is set
  const char* text = nullptr;
};
using Writes = std::vector<Write>;

struct Case {
  const char* name;
  Writes before;  ///< the record both copies load
  Writes first;   ///< saved by the first copy while the second waits
  Writes second;  ///< then saved by the second copy
  Writes after;   ///< the record afterwards, as a third copy reads it
  /// Saved by the second copy once more, after it has taken in the first copy's values.
  Writes secondAgain = {};
};

std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file) {
  auto store = std::make_unique<PreferenceStore>(file);
  store->setMergeRules(progress::mergeRule);
  return store;
}

void apply(PreferenceStore& store, const Writes& writes) {
  for (const Write& w : writes) {
    if (w.text) {
      store.setString(w.key, w.text);
    } else {
      store.setInt(w.key, w.value);
    }
  }
}

const Case kCases[] = {
    {"a lower best from the copy that started earlier does not undo the higher one",
     {{"Best", 500}},
     {{"Best", 981}},
     {{"Best", 566}},
     {{"Best", 981}},
     {{"Best", 600}}},
    {"the week's renewal by a copy that knew the week's stamp resets the best",
     {{"Best", 500}, {"lasttime", 0, "2026-12-21 09:00:00"}},
     {{"Best", 981}},
     {{"Canunlocknext", 1}, {"Best", 0}, {"lasttime", 0, "2026-12-28 08:00:00"}},
     {{"Best", 0}, {"lasttime", 0, "2026-12-28 08:00:00"}}},
    {"a second renewal of the same week keeps what was scored since the first",
     {{"Best", 500}, {"lasttime", 0, "2026-12-21 09:00:00"}},
     {{"Best", 300}, {"lasttime", 0, "2026-12-28 08:00:00"}},
     {{"Best", 0}, {"lasttime", 0, "2026-12-28 08:05:00"}},
     {{"Best", 300}}},
    {"consent and owned skins are never taken back",
     {},
     {{"Useragree", 1}, {"Buy3", 1}},
     {{"Useragree", 0}, {"Buy3", 0}, {"player", 3}},
     {{"Useragree", 1}, {"Buy3", 1}, {"player", 3}}},
    {"rewarded videos of both copies are counted",
     {{"videoadviewcount", 2}},
     {{"videoadviewcount", 3}},
     {{"videoadviewcount", 4}},
     {{"videoadviewcount", 6}},
     {{"videoadviewcount", 6}}},
    {"keys the second copy did not change keep the first copy's values",
     {{"player", 1}},
     {{"player", 2}, {"Coin", 40}, {"channelId", 0, "ch-a"}},
     {{"mondaymark", 0}},
     {{"player", 2}, {"Coin", 40}, {"channelId", 0, "ch-a"}, {"mondaymark", 0}}},
};

void expectRecord(const PreferenceStore& store, const Writes& expected, const char* who) {
  for (const Write& w : expected) {
    if (w.text) {
      EXPECT_EQ(store.getString(w.key, "<absent>"), w.text) << who << ": " << w.key;
    } else {
      EXPECT_EQ(store.getInt(w.key, -1), w.value) << who << ": " << w.key;
    }
  }
}

TEST(TwoCopiesOfTheGame, NeitherUndoesWhatTheOtherSaved) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
      auto setup = open(file);
      apply(*setup, c.before);
      ASSERT_TRUE(setup->flush());
    }
    auto first = open(file);
    auto second = open(file);  // has read the record and now waits
    apply(*first, c.first);
    ASSERT_TRUE(first->flush());
    apply(*second, c.second);
    ASSERT_TRUE(second->commitPending());
    apply(*second, c.secondAgain);
    ASSERT_TRUE(second->commitPending());
    expectRecord(*second, c.after, "the second copy's own view");
    first.reset();
    second.reset();
    expectRecord(*open(file), c.after, "the record");
  }
}

// Two copies started together on a fresh folder: whichever makes the record first, the other
// finds it whole, never empty or half made, and both save into it without an error.
TEST(TwoCopiesOfTheGame, StartingTogetherOnAFreshFolderMakesOneWholeRecord) {
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_support::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    testing::internal::CaptureStderr();
    {
      std::vector<std::thread> copies;
      for (const char* key : {"player", "Coin"}) {
        copies.emplace_back([&file, key] {
          auto store = open(file);
          store->setInt(key, 7);
          store->commitPending();
        });
      }
      for (std::thread& copy : copies) copy.join();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // A commit that meets the other's lock waits for a later frame; that is no failure.
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
    const auto record = open(file);
    EXPECT_EQ(record->getInt("player", 0), 7);
    EXPECT_EQ(record->getInt("Coin", 0), 7);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().rfind("prefs.sqlite", 0), 0u) << entry.path();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.corrupt-1"));
  }
}

// Another program holding the record's write lock makes a frame's commit give up at once; the
// changes stay pending without an error or a notice and go in once the lock is free.
TEST(TwoCopiesOfTheGame, ALockHeldElsewhereDelaysTheCommitQuietly) {
  testing_support::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  auto store = open(file);
  store->setInt("Best", 1);
  ASSERT_TRUE(store->flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setInt("Best", 2);
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(store->commitPending());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("error"), std::string::npos) << log;
  EXPECT_NE(log.find("in use by another copy of the game"), std::string::npos) << log;
  EXPECT_EQ(store->storageFault(), engine::StorageFault::none);
  EXPECT_EQ(store->unsavedKeys(), std::vector<std::string>{"Best"});

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->commitPending());
  store.reset();
  EXPECT_EQ(open(file)->getInt("Best", 0), 2);
}

}  // namespace
