// Store videos through the whole app: the stand-in host plays every video it is asked for in
// turn and answers each by itself, and every reward it gives runs the store's status check.
#include <gtest/gtest.h>

#include <string>

#include "app/bootstrap.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "host/stand_in_host.h"
#include "progress/player_record.h"

namespace {

class StoreVideos : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) game_.frame(1.0f / 60);
  }
  engine::App& app() { return game_.app(); }
  engine::GameObject& shown(const std::string& name) {
    engine::GameObject* o = app().find(name);
    EXPECT_NE(o, nullptr) << name << " is not shown";
    return *o;
  }
  /// A player's tap on a shown button: press, and release a frame later.
  void tap(const std::string& name) {
    const engine::vec2 at =
        engine::ui::canvasToScreen(app(), shown(name).rectTransform()->canvasRect().center());
    app().input().press(at);
    frames(1);
    app().input().release(at);
    frames(1);
  }
  std::string text(const std::string& name) {
    return shown(name).getComponent<engine::Text>()->text();
  }

  hoops::Game game_{hoops::LaunchOptions{}};
};

TEST_F(StoreVideos, TwoVideosAskedForBeforeTheFirstAnswerEachCountAndTheSecondUnlocks) {
  app().prefs().setInt("player", 1);  // skin 1 unlocks at 10 videos
  app().prefs().setInt("videoadviewcount", 8);
  ASSERT_TRUE(game_.open("start"));
  frames(200);  // the store's panel slides in
  ASSERT_EQ(text("videocounttext"), "累计成功观看2次视频后，就会赠送你这个皮肤。");

  tap("getbasketballvideosubmit");
  frames(4);  // 0.1 s between the taps
  tap("getbasketballvideosubmit");
  const double videos = 2 * game_.host().config().videoSeconds;
  frames(static_cast<int>((videos + 1) * 60));

  EXPECT_EQ(app().prefs().getInt("videoadviewcount", 0), 10);
  EXPECT_EQ(progress::readBuy(app().prefs(), 1), 1);
  EXPECT_NE(app().find("unlockmessage"), nullptr) << "the unlock shows";
  EXPECT_NE(app().find("selectbutton"), nullptr);
  EXPECT_EQ(app().find("videobutton"), nullptr);
}

}  // namespace
