/*
 * Runs the store inside the real start scene, and in one test carries the chosen skin into the
 * real game scene. SetUp() fixes the clock and registers both scenes; a test then writes its
 * preferences, calls open() and taps elements by name, so input, buttons, store and saved values
 * are exercised together. Prices come from the tuning table and not from the fixture's test
 * prices. The last test needs no scene and compares that table with the level targets.
 */
#include "scenes/start_scene.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/pool/object_pool.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "progress/player_record.h"
#include "scenes/game_scene.h"
#include "scenes/game_tuning.h"
#include "scenes/store_tuning.h"
#include "tests/store/store_fixture.h"

namespace {

using store_test::kOwned;
using store_test::kUnlocked;
using store_test::kVideo;
using store_test::StoreFixture;
namespace tuning = scenes::store_tuning;

// The two fixed times lie in consecutive weeks, so going from the first to the second crosses a
// weekly renewal.
constexpr engine::LocalDateTime kWednesday{2024, 1, 17, 10, 0, 0};
constexpr engine::LocalDateTime kMonday{2024, 1, 22, 9, 0, 0};

class StartSceneTest : public StoreFixture {
 protected:
  void SetUp() override {
    // The base set-up creates the app, so it has to run before the clock and the scenes are
    // touched.
    StoreFixture::SetUp();
    app().clock().setFixed(kWednesday);
    app().registerScene("start", scenes::buildStartScene);
    app().registerScene("game", scenes::buildGameScene);
  }
  void open() {
    app().loadSceneNow("start");
    frames(1);
  }
  /// A press and release over the middle of the named UI element.
  void tap(const std::string& name) { click(object(name)); }
  // Builds the expected label from the tuning table, so changed prices do not break the label
  // checks.
  std::string price(int skin) {
    return "最高得分" + std::to_string(tuning::kPrices[static_cast<std::size_t>(skin)]) + "解锁";
  }
};

TEST_F(StartSceneTest, AFreshInstallShowsTheFreeSkinAndTheArrowsBrowseTheStore) {
  open();
  EXPECT_EQ(activeModels(), std::vector<int>{0});
  EXPECT_EQ(shown(), kOwned);
  EXPECT_EQ(text("weeklybestscoretext"), "本周投篮最高分：0");

  tap("showNextItem");
  // A full move must finish before the next tap, because a tap during a move plays its sound but
  // does not turn the carousel.
  seconds(1);
  EXPECT_EQ(activeModels(), std::vector<int>{1});
  EXPECT_EQ(shown(), kVideo);
  EXPECT_EQ(text("itempricelabel"), price(1));
  EXPECT_EQ(text("videocounttext"), "累计成功观看10次视频后，就会赠送你这个皮肤。");
  EXPECT_EQ(sounds("switchSound"), 1u);
  EXPECT_EQ(sounds("clickSound"), 1u);

  // The first tap goes from skin 1 back to 0, the second wraps around to 9, which is locked
  // because skin 8 is not owned.
  tap("showPreviousItem");
  seconds(1);
  tap("showPreviousItem");
  seconds(1);
  EXPECT_EQ(activeModels(), std::vector<int>{9});
  EXPECT_EQ(shown(), store_test::kLocked);
  EXPECT_EQ(text("itempricelabel"),
            "未到奖励解锁时间，解锁所需得分" + std::to_string(tuning::kPrices[9]));
}

TEST_F(StartSceneTest, AStoreVideoThatEarnsItsRewardUnlocksTheShownSkin) {
  app().prefs().setInt("player", 1);
  app().prefs().setInt("videoadviewcount", 9);
  open();
  ASSERT_EQ(shown(), kVideo);
  tap("getbasketballvideosubmit");  // offer type 2; the ad manager answers later
  // The ad manager's answer to a rewarded video's close after its reward:
  object("LifeManager").sendMessage("addlife");
  // The reward raises the count from 9 to 10, exactly what skin 1 needs, and the store evaluates
  // the shown skin again in the same step.
  EXPECT_EQ(app().prefs().getInt("videoadviewcount", 0), 10);
  EXPECT_EQ(shown(), kUnlocked);
  EXPECT_EQ(progress::readBuy(app().prefs(), 1), 1);
}

TEST_F(StartSceneTest, TheWeeklyRenewalResetsTheBudgetButOwnedSkinsStayOwned) {
  auto& prefs = app().prefs();
  prefs.setString("lasttime", kWednesday.toString());
  prefs.setInt("Best", 400);
  prefs.setInt("player", 2);
  progress::writeBuy(prefs, 1, 1);
  progress::writeBuy(prefs, 2, 1);
  // The clock moves on before the scene opens, so the renewal has happened by the time the store
  // is read.
  app().clock().setFixed(kMonday);
  open();
  EXPECT_EQ(prefs.getInt("Best", -1), 0);
  EXPECT_EQ(text("weeklybestscoretext"), "本周投篮最高分：0");
  // Skin 2 stays owned because of its "Buy" key, not because of the best score, which is now 0.
  EXPECT_EQ(shown(), kOwned);

  tap("showNextItem");
  seconds(1);
  EXPECT_EQ(shown(), kVideo) << "last week's best of 400 no longer unlocks skin 3";
  EXPECT_EQ(text("itempricelabel"), price(3));

  // Round the whole carousel: nothing ever takes a skin away.
  for (int i = 0; i < tuning::kSkinCount; ++i) {
    tap("showNextItem");
    seconds(1);
  }
  // The recorded writes are checked as well as the final values, so a key that was cleared for a
  // moment and set again would still be caught.
  for (const auto& write : events_.of("pref")) {
    const std::string key = write["key"];
    // rfind with position 0 matches only at the start of the key.
    if (key.rfind("Buy", 0) == 0) {
      EXPECT_EQ(write["value"], 1) << key;
    }
  }
  EXPECT_EQ(progress::readBuy(prefs, 1), 1);
  EXPECT_EQ(progress::readBuy(prefs, 2), 1);
}

TEST_F(StartSceneTest, TheChosenBallIsTheOneThrownInTheGame) {
  app().prefs().setInt("player", 3);
  for (std::uint32_t skin : {1u, 2u, 3u}) progress::writeBuy(app().prefs(), skin, 1);
  open();
  ASSERT_EQ(shown(), kOwned);
  tap("selectitem");
  EXPECT_EQ(app().prefs().getInt("player", -1), 3);
  // Covers the one-second fade and the scene load after it.
  seconds(1.2);
  ASSERT_EQ(app().activeScene().name(), "game");

  // The plain ball and its fire variant are separate pool items, and both must carry the chosen
  // skin.
  for (const char* item : {"Basketball", "BasketballFire"}) {
    engine::GameObject* ball =
        engine::ObjectPool::instance()->spawn(item, {0, 1, 0}, engine::quat(1, 0, 0, 0));
    ASSERT_NE(ball, nullptr);
    std::vector<int> drawn;
    for (engine::Transform* child : ball->transform().children()) {
      const engine::GameObject& model = child->gameObject();
      // Models that are switched off are skipped, so the list holds only the skins visible on the
      // ball; exactly one entry, skin 3, is expected.
      if (!model.activeInHierarchy()) continue;
      if (const auto* mesh = model.getComponent<engine::MeshRenderer>()) {
        if (mesh->mesh == engine::MeshKind::Ball) drawn.push_back(mesh->material->skin);
      }
    }
    EXPECT_EQ(drawn, std::vector<int>{3}) << item;
  }
}

// The weekly best is one game's running score; passing level k brings at least the sum of the
// first k level targets plus a bonus shot of 10 per level. Each skin must be within reach of
// passing as many levels as its index, or the later skins are out of any week's reach.
TEST(StoreTuning, EachSkinUnlocksByPassingAsManyLevelsAsItsIndex) {
  const auto& targets = scenes::game_tuning::kTargetScore;
  // Guards the sum below, which reads one target per skin index up to the last skin.
  ASSERT_GE(targets.size(), tuning::kPrices.size() - 1);
  for (std::size_t skin = 1; skin < tuning::kPrices.size(); ++skin) {
    // For skin 3 this is the sum of the first three targets plus 30.
    const int run = std::accumulate(targets.begin(), targets.begin() + static_cast<long>(skin), 0) +
                    10 * static_cast<int>(skin);
    EXPECT_LE(tuning::kPrices[skin], run) << "skin " << skin;
    // Prices must rise strictly; two equal ones would make neighbouring skins fall due at the same
    // score.
    EXPECT_GT(tuning::kPrices[skin], tuning::kPrices[skin - 1]) << "skin " << skin;
  }
}

}  // namespace
