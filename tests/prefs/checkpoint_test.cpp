// The record is checkpointed at a level's end and at every scene load: what the game wrote up to
// then is in the database file itself, so losing the write-ahead log (a damaged or deleted log
// is moved aside and dropped) costs at most what was written since.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/app/app.h"
#include "engine/prefs/preference_store.h"
#include "tests/game/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

/// "Best" as the database file alone holds it, without its log; -1 when absent.
int bestWithoutTheLog(const TempDir& data) {
  const TempDir copy;
  fs::copy_file(data / "prefs.sqlite", copy / "prefs.sqlite");
  const engine::PreferenceStore store(copy / "prefs.sqlite");
  return store.getInt("Best", -1);
}

struct CheckpointCase {
  const char* name;
  /// Runs the moment that checkpoints, in a game scene whose score 3 is in the store.
  std::function<void(game::GameMgr&, engine::App&)> moment;
};

std::ostream& operator<<(std::ostream& os, const CheckpointCase& c) { return os << c.name; }

const CheckpointCase kMoments[] = {
    {"LevelEnd", [](game::GameMgr& gm, engine::App&) { gm.StartNextLevel(); }},
    {"SceneLoad",
     [](game::GameMgr&, engine::App& app) {
       app.loadScene("other");
       app.frame(1.0f / 60);
     }},
};

class Checkpoint : public game_test::GameFixture,
                   public ::testing::WithParamInterface<CheckpointCase> {
 protected:
  void SetUp() override {
    app_ = std::make_unique<engine::App>(engine::AppOptions{data_.path()});
    app_->events().addSink(&events_);
    app_->registerScene("other", [](engine::Scene&) {});
  }
  TempDir data_;
};

TEST_P(Checkpoint, PutsWhatWasWrittenIntoTheDatabaseFile) {
  build();
  frames(1);
  baskets(2, 0.2);  // 1 + 2: the running score becomes the week's best
  frames(1);        // committed at the frame's end, into the log
  ASSERT_EQ(app().prefs().getInt("Best", -1), 3);
  ASSERT_EQ(bestWithoutTheLog(data_), -1) << "a commit alone stays in the log";

  GetParam().moment(gm(), app());
  EXPECT_EQ(bestWithoutTheLog(data_), 3);
}

INSTANTIATE_TEST_SUITE_P(Moments, Checkpoint, ::testing::ValuesIn(kMoments),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
