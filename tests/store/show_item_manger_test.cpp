/*
 * Exercises the skin store component in a bare scene: the state it shows for a saved record, the
 * unlocks it writes back, and how buying, selecting and sliding between models behave. A test
 * fills the preferences through open(), which then loads the scene and steps one frame, so the
 * store meets the record as it starts. Later actions reach it as named messages sent to the
 * ItemManager object. Results are read back from scene objects, preferences and recorded events.
 * Time advances only when a test steps frames, so the timing checks are repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/player_record.h"
#include "tests/store/store_fixture.h"

namespace {

using store_test::buildStore;
using store_test::kLocked;
using store_test::kOwned;
using store_test::kScore;
using store_test::kUnlocked;
using store_test::kVideo;
using store_test::Shown;
using store_test::StoreFixture;

// The saved state a test starts from; open() turns it into preference keys.
struct Record {
  int skin = 0;
  int best = 0;
  int videos = 0;
  // Skins whose "Buy" key is set to 1 before the scene loads.
  std::vector<int> owned;
};

class ShowItemMangerTest : public StoreFixture {
 protected:
  // The preferences have to be written before the load, because the tests check what the store
  // makes of them at its start. A second call in the same test overwrites the three integers but
  // leaves "Buy" keys from the first call in place.
  void open(const Record& r, int models = 10) {
    auto& prefs = app().prefs();
    prefs.setInt("player", r.skin);
    prefs.setInt("Best", r.best);
    prefs.setInt("videoadviewcount", r.videos);
    for (int skin : r.owned) progress::writeBuy(prefs, static_cast<std::uint32_t>(skin), 1);
    load([models](engine::Scene& s) { buildStore(s, models); });
    frames(1);
  }
  int buy(int skin) { return progress::readBuy(app().prefs(), static_cast<std::uint32_t>(skin)); }
  /// Steps frames until the model `leaving` is no longer the only one shown (at most a second).
  void untilShownIsNot(int leaving) {
    // The loop ends without a failure after 60 frames, so a caller must still check which model is
    // shown.
    for (int f = 0; f < 60 && activeModels() == std::vector<int>{leaving}; ++f) frames(1);
  }
  float x(int model) {
    return store().MyItems[static_cast<std::size_t>(model)]->transform().position().x;
  }
};

// ---------------------------------------------------------------------------------------------
// The unlock table, evaluated for the skin shown at the store's start (test prices: 10 per index).

struct UnlockCase {
  const char* name;
  Record record;
  Shown shown;
  std::string priceLabel;  ///< "" for the owned state, which leaves the label as it was
  std::string videoLabel;
  // The stored value: 0 while the skin is not owned, 1 once it is.
  int buyAfter;  ///< the shown skin's "Buy" key afterwards
};

class UnlockTable : public ShowItemMangerTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTable, ShowsTheStateAndRecordsAnUnlockThatIsDue) {
  const UnlockCase& c = GetParam();
  open(c.record);
  EXPECT_EQ(shown(), c.shown);
  EXPECT_EQ(text("itempricelabel"), c.priceLabel);
  EXPECT_EQ(text("videocounttext"), c.videoLabel);
  EXPECT_EQ(buy(c.record.skin), c.buyAfter);
  // The component's own array has to agree with the stored key. Skin 0 is the exception: it is
  // shown as owned although neither its key nor its array entry is set.
  EXPECT_EQ(store().ifbuy[static_cast<std::size_t>(c.record.skin)],
            c.record.skin == 0 ? 0 : c.buyAfter);
  EXPECT_EQ(activeModels(), std::vector<int>{c.record.skin});
}

// The video label is this prefix, the number of videos still to watch, and the suffix.
const std::string kVideoPrefix = "累计成功观看";
const std::string kVideoSuffix = "次视频后，就会赠送你这个皮肤。";

// Skin i costs 10 * i. Skins 1 to 3 unlock by best score or by the same number of videos, so 7
// videos leave skin 1 at 10 - 7 = 3 to go. Skin 4 stays on its score with 1000 videos and a best
// of 39, one short of 40. From skin 2 on, the skin directly before must be owned, and only that
// one: skin 5 unlocks with skin 4 alone.
INSTANTIATE_TEST_SUITE_P(
    Skins, UnlockTable,
    ::testing::Values(
        UnlockCase{"FreshInstallShowsTheFreeSkinOwned", {0, 0, 0, {}}, kOwned, "", "", 0},
        UnlockCase{"SevenVideosLeaveThreeToWatch",
                   {1, 5, 7, {}},
                   kVideo,
                   "最高得分10解锁",
                   kVideoPrefix + "3" + kVideoSuffix,
                   0},
        UnlockCase{"TheTenthVideoUnlocksSkinOne", {1, 0, 10, {}}, kUnlocked, "", "", 1},
        UnlockCase{"ABestEqualToThePriceUnlocks", {1, 10, 0, {}}, kUnlocked, "", "", 1},
        UnlockCase{"SkinTwoIsLockedWhileSkinOneIsNotOwned",
                   {2, 1000, 100, {}},
                   kLocked,
                   "未到奖励解锁时间，解锁所需得分20",
                   "",
                   0},
        UnlockCase{"TwentyVideosUnlockSkinTwo", {2, 0, 20, {1}}, kUnlocked, "", "", 1},
        UnlockCase{"NineteenVideosLeaveSkinTwoOneShort",
                   {2, 0, 19, {1}},
                   kVideo,
                   "最高得分20解锁",
                   kVideoPrefix + "1" + kVideoSuffix,
                   0},
        UnlockCase{"SkinThreeOneVideoShort",
                   {3, 0, 29, {1, 2}},
                   kVideo,
                   "最高得分30解锁",
                   kVideoPrefix + "1" + kVideoSuffix,
                   0},
        UnlockCase{"SkinFourIsLockedBehindSkinThree",
                   {4, 1000, 0, {1, 2}},
                   kLocked,
                   "未到奖励解锁时间，解锁所需得分40",
                   "",
                   0},
        UnlockCase{
            "LaterSkinsNeverUnlockByVideos", {4, 39, 1000, {3}}, kScore, "最高得分40解锁", "", 0},
        UnlockCase{"LaterSkinsUnlockByBest", {5, 50, 0, {4}}, kUnlocked, "", "", 1},
        UnlockCase{
            "AnOwnedSkinStaysOwnedWithoutItsPredecessor", {9, 0, 0, {9}}, kOwned, "", "", 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShowItemMangerTest, WeeklyBestLabelShowsTheStoredBest) {
  open({0, 0, 0, {}});
  EXPECT_EQ(text("weeklybestscoretext"), "本周投篮最高分：0");
  // Opening again replaces the scene, so the label is built afresh from the new best.
  open({0, 137, 0, {}});
  EXPECT_EQ(text("weeklybestscoretext"), "本周投篮最高分：137");
}

TEST_F(ShowItemMangerTest, TheTenthRewardedVideoUnlocksTheShownSkinAndTheEffectLastsOneCheck) {
  open({1, 0, 9, {}});
  EXPECT_EQ(text("videocounttext"), kVideoPrefix + "1" + kVideoSuffix);
  // The count goes from 9 to 10 in the preferences first; the message then makes the store
  // evaluate the shown skin again.
  progress::countRewardedVideo(app().prefs());
  object("ItemManager").sendMessage("successgetcurrentbasketball");
  EXPECT_EQ(shown(), kUnlocked);
  EXPECT_EQ(buy(1), 1);
  // The second check finds the skin already bought, so it shows the plain owned state without
  // effect and message.
  object("ItemManager").sendMessage("successgetcurrentbasketball");
  EXPECT_EQ(shown(), kOwned);
}

TEST_F(ShowItemMangerTest, ADamagedSkinIndexShowsTheFreeSkin) {
  // With ten models the valid indices are 0 to 9, so one value lies above the range and one below
  // it.
  for (int stored : {42, -3}) {
    open({stored, 0, 0, {}});
    EXPECT_EQ(activeModels(), std::vector<int>{0}) << stored;
    EXPECT_EQ(shown(), kOwned) << stored;
    EXPECT_TRUE(logged("warning", std::to_string(stored))) << stored;
  }
}

TEST_F(ShowItemMangerTest, ASkinBeyondTheRulesLeavesButtonsAndTextsAsTheyWere) {
  // The eleventh model makes index 10 a valid model. Its price is 100, yet neither the best nor
  // the video count of 1000 changes the buttons.
  open({10, 1000, 1000, {}}, 11);
  EXPECT_EQ(activeModels(), std::vector<int>{10});
  // Everything stays as the scene built it (active), apart from the unlock effect and message.
  EXPECT_EQ(shown(), (Shown{true, true, true, true, false, false}));
  EXPECT_EQ(text("itempricelabel"), "");
}

TEST_F(ShowItemMangerTest, BuyDeductsThePriceOwnsTheSkinAndPlaysTheBuySound) {
  open({2, 15, 0, {}});
  ASSERT_EQ(shown(), kLocked);
  object("ItemManager").sendMessage("buy");
  // The price of skin 2 is 20, and 15 - 20 gives -5. The stored best stays at 15, which is checked
  // below.
  EXPECT_EQ(store().totalmoney, -5);
  EXPECT_EQ(app().prefs().getInt("Coin", 0), -5);
  EXPECT_EQ(buy(2), 1);
  EXPECT_EQ(app().prefs().getInt("Best", 0), 15);
  EXPECT_EQ(shown(), kOwned);
  EXPECT_EQ(sounds("buySound"), 1u);
}

// ---------------------------------------------------------------------------------------------
// Carousel

struct MoveCase {
  int from;
  const char* operation;
  int to;
  float enterX;  ///< where the new model comes in from
};

class CarouselMove : public ShowItemMangerTest, public ::testing::WithParamInterface<MoveCase> {};

// A move has two phases: the old model slides out alone, then the neighbour appears at the side
// and slides to the centre. From 4 to 5, model 5 enters near 1.5 and model 4 ends at -1.5.
TEST_P(CarouselMove, SlidesTheShownModelOutAndTheNeighbourIn) {
  const MoveCase& c = GetParam();
  open({c.from, 0, 0, {}});
  object("ItemManager").sendMessage(c.operation);
  EXPECT_EQ(sounds("switchSound"), 1u);
  seconds(0.2);
  EXPECT_EQ(activeModels(), std::vector<int>{c.from});  // still leaving
  // The first frame the neighbour shows, it has only begun to move in from the side.
  untilShownIsNot(c.from);
  EXPECT_EQ(activeModels(), std::vector<int>{c.to});
  EXPECT_EQ(store().GetItemIndex(), c.to);
  // The tolerance leaves room for the distance covered in the first visible frame; the model that
  // left is already at rest, so its position is compared exactly.
  EXPECT_NEAR(x(c.to), c.enterX, 0.5f);
  EXPECT_EQ(x(c.from), -c.enterX);
  // These 36 frames are enough for the entry to finish exactly at the centre.
  seconds(0.6);
  EXPECT_EQ(x(c.to), 0.0f);
  // The slide is sideways only, so the height set by buildStore() must survive it.
  EXPECT_EQ(store().MyItems[static_cast<std::size_t>(c.to)]->transform().position().y, 0.5f);
}

// The last two cases wrap around the ends of the ten models.
INSTANTIATE_TEST_SUITE_P(Moves, CarouselMove,
                         ::testing::Values(MoveCase{4, "showNextItem", 5, 1.5f},
                                           MoveCase{4, "showPreviousItem", 3, -1.5f},
                                           MoveCase{9, "showNextItem", 0, 1.5f},
                                           MoveCase{0, "showPreviousItem", 9, -1.5f}));

TEST_F(ShowItemMangerTest, TheStatusFollowsTheNewSkinWhileItsModelIsStillMovingIn) {
  open({0, 0, 7, {}});
  ASSERT_EQ(shown(), kOwned);
  object("ItemManager").sendMessage("showNextItem");
  // This stops on the first frame that shows skin 1, which is why its model is still well off
  // centre when the status is read.
  untilShownIsNot(0);
  EXPECT_GT(x(1), 0.5f);
  EXPECT_EQ(shown(), kVideo);
  // Skin 1 needs 10 videos and 7 are stored, which leaves 3.
  EXPECT_EQ(text("videocounttext"), kVideoPrefix + "3" + kVideoSuffix);
}

TEST_F(ShowItemMangerTest, ATapWhileAModelMovesOnlyPlaysTheSwitchSound) {
  open({0, 0, 0, {}});
  auto& manager = object("ItemManager");
  manager.sendMessage("showNextItem");
  seconds(0.1);
  manager.sendMessage("showNextItem");  // while skin 0 leaves
  manager.sendMessage("showPreviousItem");
  untilShownIsNot(0);
  // Two more frames put the next message inside the second phase, with skin 1 visible but not yet
  // centred.
  frames(2);
  manager.sendMessage("showNextItem");  // while skin 1 comes in
  // Long enough for a wrongly queued move to show up as a different index. Four messages were
  // sent, so four sounds are expected, but only the first one moved the carousel.
  seconds(1.5);
  EXPECT_EQ(sounds("switchSound"), 4u);
  EXPECT_EQ(store().GetItemIndex(), 1);
  EXPECT_EQ(activeModels(), std::vector<int>{1});
  EXPECT_EQ(x(1), 0.0f);
}

TEST_F(ShowItemMangerTest, SelectSavesTheShownSkinAndFadesToTheGame) {
  // One object is enough here, since only the name of the loaded scene is checked.
  app().registerScene("game", [](engine::Scene& s) { s.create("GameManager"); });
  open({3, 0, 0, {1, 2, 3}});
  ASSERT_EQ(shown(), kOwned);
  object("ItemManager").sendMessage("selectitem");
  EXPECT_EQ(app().prefs().getInt("player", -1), 3);
  EXPECT_TRUE(app().fader().fading());
  seconds(1.1);  // one second of fading out at speed 1, then the load
  EXPECT_EQ(app().activeScene().name(), "game");
}

}  // namespace
