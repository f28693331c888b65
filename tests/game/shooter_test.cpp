// The shooter: arming a press on the fake ball, the swipe clock, power and aim of the throw,
// one throw per press on a shown ball, and the last shot.
#include "game/shooter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/pool/object_pool.h"
#include "game/cam_follow.h"
#include "game/game_mgr.h"
#include "tests/support/app_fixture.h"

namespace {

using engine::vec2;
using engine::vec3;
using game::ShotState;

engine::Prefab ball(const char* name, const char* tag) {
  return {name, [tag](engine::GameObject& root) {
            root.setTag(tag);
            root.addComponent<engine::Rigidbody>();
            root.addComponent<engine::SphereCollider>().radius = 0.12f;
          }};
}

/// A shooter rig at the origin looking along +z with the fake ball in front of the camera, a
/// ball pool and a game controller whose level does not end.
class ShooterTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    load([this](engine::Scene& s) {
      auto& pool = s.create("poolingSystem").addComponent<engine::ObjectPool>();
      pool.items.push_back({ball("Basketball", "BasketBall"), 2});
      pool.items.push_back({ball("BasketballFire", "BasketBallFire"), 1});

      engine::GameObject& rig = s.create("shooter");
      follow_ = &rig.addComponent<game::CamFollow>();
      engine::GameObject& cam = s.create("shooterCam", &rig);
      cam.transform().setLocalPosition({0, 1.7f, 0});
      engine::GameObject& fake = s.create("FakeBasketBall", &cam);
      fake.setTag("BasketBallFake");
      fake.transform().setLocalPosition({0, -0.3f, 1});
      fake.addComponent<engine::SphereCollider>().radius = 0.12f;
      fake.setActive(false);
      engine::GameObject& shotPoint = s.create("shotPoint", &cam);
      shotPoint.transform().setLocalPosition({0, -0.3f, 1});
      shooter_ = &cam.addComponent<game::Shooter>();
      shooter_->FakeBasketBall = &fake;
      shooter_->cameraForShooter = &cam.addComponent<engine::Camera>();
      shooter_->shotPoint = &shotPoint.transform();
      shooter_->root = &rig;

      gm_ = &s.create("GameManager").addComponent<game::GameMgr>();
      gm_->targetscore = {100};
      gm_->targettime = {1000};
      gm_->shooter = &rig;
      gm_->shooterCam = &cam;
      gm_->lastshotSound = {"lastshotSound"};
    });
    frames(1);
  }

  vec2 fakeOnScreen() const {
    const vec3 p = shooter_->cameraForShooter->worldToScreenPoint(
        shooter_->FakeBasketBall->transform().position());
    return {p.x, p.y};
  }
  /// Press on the fake ball, move in the next frame, release `frames` frames after the move.
  void swipe(int swipeFrames, vec2 release) {
    app().input().press(fakeOnScreen());
    frames(1);
    app().input().move(fakeOnScreen() + vec2(0, 40));
    frames(swipeFrames);
    app().input().release(release);
    frames(1);
  }
  int thrown(const char* item = "Basketball") const {
    int n = 0;
    for (const auto& e : events_.of("spawn")) n += e["obj"] == item;
    return n;
  }
  engine::GameObject* lastBall() const {
    return shooter_->ballRigidbody ? &shooter_->ballRigidbody->gameObject() : nullptr;
  }

  game::Shooter* shooter_ = nullptr;
  game::GameMgr* gm_ = nullptr;
  game::CamFollow* follow_ = nullptr;
};

TEST_F(ShooterTest, PowerFallsLinearlyFromTheQuickestToTheSlowestSwipe) {
  const struct {
    float seconds;
    float power;
  } cases[] = {{0.1f, 12}, {0.2f, 12}, {0.375f, 7.5f}, {0.55f, 3}, {1, 3}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(shooter_->powerFor(c.seconds), c.power) << c.seconds;
}

TEST_F(ShooterTest, ASwipeThrowsAPooledBallFromTheFakeBallAtTheReleasesAim) {
  EXPECT_EQ(shooter_->state, ShotState::Ready);
  EXPECT_TRUE(shooter_->FakeBasketBall->activeSelf()) << "shown on the first frame";
  const vec3 from = shooter_->FakeBasketBall->transform().position();
  const vec2 release{700, 1500};
  swipe(21, release);  // 0.35 s from the first movement

  ASSERT_EQ(thrown(), 1);
  EXPECT_FALSE(shooter_->FakeBasketBall->activeSelf());
  EXPECT_FALSE(shooter_->objBall) << "cleared after the release";
  engine::GameObject* ballObject = lastBall();
  ASSERT_NE(ballObject, nullptr);
  EXPECT_EQ(ballObject->transform().position(), from);
  const float power = 12 - 0.15f / 0.35f * 9;
  EXPECT_NEAR(shooter_->shotPower(), power, 1e-3f);
  vec3 aim = shooter_->cameraForShooter->screenToWorldPoint(release, 12);
  aim.y += 100 / power;
  const vec3 direction = glm::normalize(aim - from);
  EXPECT_GT(glm::dot(shooter_->direction(), direction), 0.99999f);
  EXPECT_NEAR(glm::length(shooter_->ballRigidbody->velocity() - direction * power), 0, 1e-3f);

  frames(2);  // a physics step applies the backspin
  EXPECT_LT(glm::dot(shooter_->ballRigidbody->angularVelocity(), shooter_->shotPoint->right()), 0);

  seconds(0.9);
  EXPECT_FALSE(shooter_->FakeBasketBall->activeSelf());
  seconds(0.15);
  EXPECT_TRUE(shooter_->FakeBasketBall->activeSelf()) << "back one second after the release";
  EXPECT_EQ(shooter_->state, ShotState::Ready);
}

TEST_F(ShooterTest, PressesOffTheBallAndReleasesWithoutASwipeThrowNothing) {
  app().input().press({100, 1800});
  frames(1);
  EXPECT_LT(shooter_->touchPos.x, 0) << "a press elsewhere is ignored";
  app().input().release({100, 1800});
  frames(1);

  const vec2 at = fakeOnScreen();
  app().input().press(at);
  frames(1);
  app().input().release(at);
  frames(3);
  EXPECT_EQ(thrown(), 0);
  EXPECT_EQ(shooter_->touchPos, at) << "a release where it was pressed leaves the press armed";
  EXPECT_EQ(shooter_->state, ShotState::Ready);

  app().input().press({500, 900});  // the next touch elsewhere starts the swipe
  frames(1);
  EXPECT_EQ(shooter_->state, ShotState::DirectionAndPower);
  EXPECT_EQ(thrown(), 0);
}

TEST_F(ShooterTest, OneSwipeThrowsOnceHoweverOftenThePlayerTapsBeforeTheBallIsBack) {
  swipe(12, {540, 1500});  // 0.2 s: power 12
  ASSERT_EQ(thrown(), 1);
  EXPECT_FLOAT_EQ(shooter_->shotPower(), 12);
  // Twelve taps in the second after the throw, half of them where the ball was.
  const vec2 ballAt = fakeOnScreen();
  for (int i = 0; i < 12; ++i) {
    const vec2 at = i % 2 ? ballAt : vec2(540, 900 + 40 * i);
    app().input().press(at);
    frames(1);
    app().input().release(at + vec2(0, 30));
    frames(2);
  }
  EXPECT_EQ(thrown(), 1) << "no release throws while the ball is hidden";
  EXPECT_FLOAT_EQ(shooter_->shotPower(), 12);
  EXPECT_FALSE(shooter_->FakeBasketBall->activeSelf());

  seconds(0.5);
  ASSERT_TRUE(shooter_->FakeBasketBall->activeSelf()) << "back one second after the throw";
  EXPECT_EQ(shooter_->state, ShotState::Ready);
  app().input().release({540, 1500});
  frames(2);
  EXPECT_EQ(thrown(), 1) << "a release needs a new press on the ball";

  swipe(12, {540, 1500});
  EXPECT_EQ(thrown(), 2);
}

// A flow that hides the ball (time-out, bonus shot announced) takes away a press armed on it
// and any swipe under way: nothing is thrown while the ball is hidden, and the ball shown next
// needs a new press.
struct HiddenCase {
  const char* name;
  bool swipeStarted;  ///< the pointer had left the press point before the ball was hidden
};

std::ostream& operator<<(std::ostream& os, const HiddenCase& c) { return os << c.name; }

class HiddenBall : public ShooterTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenBall, ThrowsNothingAndTheNextBallNeedsANewPress) {
  app().input().press(fakeOnScreen());
  frames(1);
  if (GetParam().swipeStarted) {
    app().input().move(fakeOnScreen() + vec2(0, 40));
    frames(1);
    ASSERT_EQ(shooter_->state, ShotState::DirectionAndPower);
  }
  shooter_->hideFakeBasketBall();
  app().input().move({540, 1000});
  frames(12);
  app().input().release({540, 1500});
  frames(1);
  EXPECT_EQ(thrown(), 0);

  shooter_->showFakeBasketBall();  // a continue
  app().input().move({540, 1100});
  frames(12);
  app().input().release({540, 1500});
  frames(1);
  EXPECT_EQ(thrown(), 0) << "the press made before the ball was hidden does not carry over";

  swipe(12, {540, 1500});
  EXPECT_EQ(thrown(), 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, HiddenBall,
                         ::testing::Values(HiddenCase{"Armed", false}, HiddenCase{"Swiping", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A finger lifted from the ball without moving leaves its press armed; the bonus shot's
// announcement hides the ball, and a later touch anywhere must not throw the fire ball from it.
TEST_F(ShooterTest, APressLeftOnTheBallBeforeTheBonusShotIsAnnouncedThrowsNothingLater) {
  app().input().press(fakeOnScreen());
  frames(1);
  app().input().release(fakeOnScreen());
  frames(1);
  shooter_->hideFakeBasketBall();
  seconds(1);
  gm_->islastshot = true;
  shooter_->showFakeBasketBall();

  const vec2 elsewhere{200, 400};
  app().input().press(elsewhere);
  frames(1);
  app().input().move(elsewhere + vec2(0, 40));
  frames(10);
  app().input().release(elsewhere + vec2(0, 40));
  frames(1);
  EXPECT_EQ(thrown("BasketballFire"), 0);

  swipe(15, {540, 1500});
  EXPECT_EQ(thrown("BasketballFire"), 1) << "a press on the ball shown for the bonus shot throws";
}

TEST_F(ShooterTest, TheLastShotThrowsTheFireBallInSlowMotionWithTheRigFollowing) {
  gm_->islastshot = true;
  swipe(15, {540, 1500});
  ASSERT_EQ(thrown("BasketballFire"), 1);
  EXPECT_EQ(thrown("Basketball"), 0);
  EXPECT_EQ(app().time().timeScale(), 0.5f);
  EXPECT_EQ(shooter_->state, ShotState::Charging);
  EXPECT_TRUE(gm_->hidefakeball);
  EXPECT_EQ(follow_->target.get(), &lastBall()->transform());
  ASSERT_EQ(events_.of("sound").size(), 1u);
  EXPECT_EQ(events_.of("sound")[0]["clip"], "lastshotSound");
  seconds(1.5);
  EXPECT_EQ(shooter_->state, ShotState::Charging);
  EXPECT_FALSE(shooter_->FakeBasketBall->activeSelf());
}

}  // namespace
