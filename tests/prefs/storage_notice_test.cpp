// The on-screen notice about the saved record, driven by a real store over injected faults.
#include "shell/storage_notice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/support/recording_sink.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::StorageFault;
using engine::StorageRepair;
using shell::StorageNotice;

constexpr float kFrame = 1.0f / 60.0f;

// Boots a real app on a temporary data directory and reads the notice as a player would. Members
// are destroyed in reverse order, so the app goes first, while the sink it reports to and the
// directory holding its files still exist.
class StorageNoticeTest : public ::testing::Test {
 protected:
  // A record with best 6 in the data directory, as an earlier run left it.
  void savedRecord() { engine::PreferenceStore(dir_ / "prefs.sqlite").setInt("Best", 6); }

  // Call this once the record and the faults are in place: the app is built here, so whatever
  // state its store finds decides the first notice. The notice belongs to the kept scene, which is
  // why loading "plain" does not remove it.
  void start() {
    app_.emplace(engine::AppOptions{dir_.path()});
    app_->registerScene("plain", [](engine::Scene& scene) { scene.create("thing"); });
    app_->events().addSink(&sink_);
    notice_ = &StorageNotice::create(app_->keptScene());
    ASSERT_TRUE(app_->loadSceneNow("plain"));
  }
  void run(double seconds) {
    // The cast drops any part of a frame: 0.1 s gives 6 frames, 1 s gives 60.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) app_->frame(kFrame);
  }
  // What the player sees: the notice's text while its panel is up, else nothing.
  std::string shown() const {
    const engine::GameObject* panel = notice_->panel.get();
    return panel && panel->activeInHierarchy() ? notice_->label->text() : "";
  }

  testing_support::TempDir dir_;
  testing_support::RecordingSink sink_;
  prefs_test::FaultVfs vfs_;  // outlives the app: its store's files go through it
  std::optional<engine::App> app_;
  StorageNotice* notice_ = nullptr;
};

TEST_F(StorageNoticeTest, SaysNothingAndEmitsNothingWhileTheRecordIsFine) {
  savedRecord();
  start();
  app_->prefs().setInt("Best", 7);
  run(1);
  EXPECT_EQ(shown(), "");
  for (const auto& e : sink_.entries) {
    // Entries without an "obj" field must be skipped, since reading a missing key from a const
    // json value is undefined.
    if (e.fields.contains("obj")) {
      EXPECT_EQ(e.fields["obj"].get<std::string>().find("storageNotice"), std::string::npos)
          << e.kind;
    }
  }
  EXPECT_EQ(&StorageNotice::create(app_->keptScene()), notice_) << "created once";
}

TEST_F(StorageNoticeTest, AFaultIsShownInEverySceneWhileItLasts) {
  savedRecord();
  // Set before the start, so the fault is already there when the app opens its store; reading the
  // record still works.
  vfs_.faults.diskFull = true;
  testing::internal::CaptureStderr();
  start();
  run(0.1);
  const std::string unwritable = StorageNotice::textFor(StorageFault::unwritable, {});
  EXPECT_EQ(shown(), unwritable);
  EXPECT_EQ(app_->prefs().getInt("Best", 0), 6) << "the record was read";
  app_->loadScene("plain");
  run(10);
  EXPECT_EQ(shown(), unwritable) << "kept across the load, past any repair notice's time";

  vfs_.faults.diskFull = false;
  // Freeing the disk is not enough for this check: the new value gives the store something to
  // write, and that success takes the notice down.
  app_->prefs().setInt("Best", 8);
  run(0.1);
  EXPECT_EQ(shown(), "") << "writing works again";
  testing::internal::GetCapturedStderr();

  notice_->sayUnsaved(2);
  run(0.1);
  EXPECT_EQ(shown(), "有2项进度保存失败");
}

TEST_F(StorageNoticeTest, ARepairIsShownForAFewSeconds) {
  // Plain text under the record's name cannot be opened as a database, so the store moves it aside
  // and reports that repair.
  std::ofstream(dir_ / "prefs.sqlite") << "not a database";
  testing::internal::CaptureStderr();
  start();
  testing::internal::GetCapturedStderr();
  run(1);
  EXPECT_EQ(shown(), StorageNotice::textFor({}, StorageRepair::recordMovedAside));
  // One second has already run, so this passes the limit by a full second and does not depend on
  // the exact frame of expiry.
  run(StorageNotice::kRepairSeconds);
  EXPECT_EQ(shown(), "");
}

TEST_F(StorageNoticeTest, EveryStateHasItsOwnText) {
  const std::string texts[] = {
      StorageNotice::textFor(StorageFault::unwritable, StorageRepair::logDamaged),
      StorageNotice::textFor(StorageFault::unreadable, StorageRepair::none),
      StorageNotice::textFor(StorageFault::none, StorageRepair::recordMovedAside),
      StorageNotice::textFor(StorageFault::none, StorageRepair::logDamaged),
  };
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_FALSE(texts[i].empty()) << i;
    // Comparing with earlier entries only covers each pair once, six pairs for the four texts.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(texts[i], texts[j]) << i << " " << j;
  }
  EXPECT_EQ(texts[0], StorageNotice::textFor(StorageFault::unwritable, StorageRepair::none))
      << "a lasting fault outweighs a repair";
  EXPECT_EQ(StorageNotice::textFor(StorageFault::none, StorageRepair::none), "");
}

}  // namespace
