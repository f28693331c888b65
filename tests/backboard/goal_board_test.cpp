/*
 * Throws tagged balls at a glass board and checks what the contact leaves behind: the sound
 * events, the copies of the shattered-board template and the board's own handle to the newest
 * copy. The tests fire a ball, advance frames until a sound is logged or a chosen game time is
 * reached, then read the event log and the live objects. Break times are noted on the frame of the
 * sound, because the lifetime of a set of shards is measured from there.
 */
#include "game/goal_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/shard_explosion.h"
#include "scenes/court/backboard_fragments.h"
#include "tests/backboard/court_scene.h"
#include "tests/support/app_fixture.h"

namespace {

using backboard_test::countLive;
using backboard_test::sounds;
using engine::vec3;

constexpr vec3 kBoardSize{1.8f, 1.05f, 0.05f};
constexpr vec3 kBoardCentre{0, 3.4f, 0.4f};
// A straight throw from 2 m in front that meets the board near its middle.
constexpr vec3 kLaunch{0, 3.5f, -1.6f};
// The face nearest the ball lies at z = 0.4 - 0.025 = 0.375, so at 12 m/s the throw takes less
// than 0.17 s, well inside the second the tests allow.
constexpr vec3 kThrow{0, 0.5f, 12};
constexpr int kShards = scenes::court::kShardColumns * scenes::court::kShardRows;

/// A floor and the board, a static glass box with GoalBoard and the shattered-board template.
class BoardTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    load([this](engine::Scene& scene) {
      backboard_test::addFloor(scene);
      engine::GameObject& board = scene.create("board");
      board.transform().setLocalPosition(kBoardCentre);
      auto& box = board.addComponent<engine::BoxCollider>();
      box.size = kBoardSize;
      box.restitution = 0.8f;
      auto& goal = board.addComponent<game::GoalBoard>();
      goal.hitboardSound = {"hitboardSound"};
      goal.glassbreakSound = {"glassbreakSound"};
      // Built from the same size as the collider; the tiling test compares the shards with
      // kBoardSize and depends on this.
      goal.fragments = scenes::court::backboardFragments(kBoardSize);
      board_ = &goal;
    });
  }

  engine::GameObject& fire(const std::string& tag) {
    return backboard_test::fireBall(app().activeScene(), tag, kLaunch, kThrow);
  }
  /// Runs until `n` sounds have been made; false when that takes more than a second.
  bool untilSounds(std::size_t n) {
    // The count covers all sounds logged so far, so a test that waits for a second break passes 2.
    // Sixty frames of 1/60 s give the one-second limit, and stopping early leaves the clock on the
    // frame of the contact.
    for (int i = 0; i < 60 && sounds(events_).size() < n; ++i) frames(1);
    return sounds(events_).size() >= n;
  }
  // Takes an absolute game time, not a duration. It needs a time scale above 0, since otherwise
  // game time stands still and the loop does not end.
  void until(double gameTime) {
    while (app().time().time() < gameTime) frames(1);
  }
  int copies() const { return countLive(*app_, "backboardFragments"); }

  engine::Handle<game::GoalBoard> board_;
};

struct TagCase {
  std::string tag;
  std::vector<std::string> sounds;
  int copies;
};
// GoogleTest finds this by argument-dependent lookup and prints the tag for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag; }

class BallTag : public BoardTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(BallTag, DecidesBetweenKnockShatterAndNothing) {
  const engine::Handle<engine::GameObject> ball(&fire(GetParam().tag));
  // Long enough for the ball to hit and rebound, yet short of the shards' lifetime, so a copy that
  // was made can still be counted.
  seconds(1);
  ASSERT_TRUE(ball);
  // The throw starts with z velocity +12, so a negative value proves a bounce. Without this check,
  // the cases that expect no sound would also pass if the ball missed.
  EXPECT_LT(ball->getComponent<engine::Rigidbody>()->velocity().z, 0)
      << "the ball came off the board";
  EXPECT_EQ(sounds(events_), GetParam().sounds);
  EXPECT_EQ(copies(), GetParam().copies);
  EXPECT_EQ(static_cast<bool>(board_->fragmentd), GetParam().copies > 0);
}

// The tag has to match exactly: "Basketball" differs from the first case in one capital letter and
// "BasketBallFake" only extends its beginning, and both must leave the board silent.
const TagCase kTags[] = {
    {"BasketBall", {"hitboardSound"}, 0},
    {"BasketBallFire", {"glassbreakSound"}, 1},
    {"BasketBallFake", {}, 0},
    {"Basketball", {}, 0},
};
// The tag becomes the suffix of the test name, so tags must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Balls, BallTag, ::testing::ValuesIn(kTags),
                         [](const auto& c) { return c.param.tag; });

TEST_F(BoardTest, TheShardsTileTheBoardThenFlyApartAndGoAfterSixSecondsWhileTheBoardStays) {
  fire("BasketBallFire");
  ASSERT_TRUE(untilSounds(1));
  const double breakTime = app().time().time();
  ASSERT_TRUE(board_->fragmentd);
  engine::GameObject& copy = board_->fragmentd->gameObject();
  EXPECT_EQ(copy.transform().localScale(), vec3(game::GoalBoard::kShatteredScale));
  EXPECT_EQ(copy.transform().position(), kBoardCentre);

  // Laid out in the template's space, the shards' meshes cover exactly the real board's face,
  // in a layer just clear of it.
  const std::vector<engine::GameObject*> shards = game::shardsOf(copy);
  ASSERT_EQ(shards.size(), static_cast<std::size_t>(kShards));
  // The bounds start inverted and far out, so the first shard replaces both.
  vec3 low(1e9f);
  vec3 high(-1e9f);
  float area = 0;
  for (const engine::GameObject* shard : shards) {
    const auto* mesh = shard->getComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mesh, engine::MeshKind::Shard);
    EXPECT_TRUE(mesh->material->transparent);
    ASSERT_NE(shard->getComponent<engine::BoxCollider>(), nullptr);
    // Mesh size is in the template's space; the scale brings it to world units before it is
    // compared with the board.
    const vec3 half = mesh->size * game::GoalBoard::kShatteredScale * 0.5f;
    const vec3 centre = copy.transform().transformPoint(shard->transform().localPosition());
    low = glm::min(low, centre - half);
    high = glm::max(high, centre + half);
    // Width times height from half extents, 2x * 2y. The sum should reach 1.8 * 1.05 = 1.89.
    area += 4 * half.x * half.y;
  }
  // Only x and y are compared with the board's edges: -0.9 to 0.9 across and 2.875 to 3.925 up.
  // Depth has its own check below.
  for (int a = 0; a < 2; ++a) {
    EXPECT_NEAR(low[a], kBoardCentre[a] - kBoardSize[a] * 0.5f, 1e-4f);
    EXPECT_NEAR(high[a], kBoardCentre[a] + kBoardSize[a] * 0.5f, 1e-4f);
  }
  const float face = kBoardCentre.z - kBoardSize.z * 0.5f;
  EXPECT_LT(high.z, face) << "no shard starts inside the board";
  EXPECT_GT(high.z, face - 0.01f);
  EXPECT_NEAR(area, kBoardSize.x * kBoardSize.y, 1e-3f) << "no overlaps, no holes";

  seconds(0.1);  // gravity alone would have them at 1 m/s
  std::vector<float> speeds;
  for (const engine::GameObject* shard : shards) {
    const auto* body = shard->getComponent<engine::Rigidbody>();
    speeds.push_back(glm::length(body->velocity()));
    EXPECT_GT(glm::length(body->angularVelocity()), 1) << shard->name() << " tumbles";
  }
  // Sorting gives the median at the middle index and the spread from the two ends; a few slow
  // shards therefore do not fail the burst check.
  std::sort(speeds.begin(), speeds.end());
  EXPECT_GT(speeds[speeds.size() / 2], 3) << "a burst, not a fall";
  EXPECT_GT(speeds.back() - speeds.front(), 2) << "each shard its own way";

  // The two checks sit 0.1 s, or six frames, on either side of the end of the lifetime, which
  // leaves room for frame rounding.
  until(breakTime + game::GoalBoard::kShardLifeTime - 0.1);
  EXPECT_EQ(copies(), 1);
  until(breakTime + game::GoalBoard::kShardLifeTime + 0.1);
  EXPECT_EQ(copies(), 0);
  EXPECT_FALSE(board_->fragmentd);
  ASSERT_TRUE(board_);
  EXPECT_NE(board_->gameObject().getComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(board_->gameObject().activeInHierarchy());
}

TEST_F(BoardTest, EveryLastShotContactMakesANewSetOfShards) {
  fire("BasketBallFire");
  ASSERT_TRUE(untilSounds(1));
  const double firstBreak = app().time().time();
  // Copied before the second throw, because fragmentd is then pointed at the new copy and the
  // first could no longer be followed.
  const engine::Handle<engine::Transform> first = board_->fragmentd;
  seconds(1);
  fire("BasketBallFire");
  ASSERT_TRUE(untilSounds(2));
  EXPECT_EQ(sounds(events_), (std::vector<std::string>{"glassbreakSound", "glassbreakSound"}));
  EXPECT_EQ(copies(), 2);
  EXPECT_TRUE(first);
  EXPECT_NE(board_->fragmentd, first) << "fragmentd is the newest copy";

  // The second break came at least a second after the first, so its shards still have about 0.9 s
  // left when the first set is gone.
  until(firstBreak + game::GoalBoard::kShardLifeTime + 0.1);
  EXPECT_FALSE(first);
  EXPECT_EQ(copies(), 1);
  EXPECT_TRUE(board_->fragmentd);
}

TEST_F(BoardTest, WithoutATemplateTheLastShotOnlySoundsAndLogs) {
  board_->fragments = {};
  fire("BasketBallFire");
  // Waits the full second instead of stopping at the sound, so that a copy or a second error
  // arriving later would be noticed.
  seconds(1);
  EXPECT_EQ(sounds(events_), std::vector<std::string>{"glassbreakSound"});
  EXPECT_EQ(copies(), 0);
  EXPECT_FALSE(board_->fragmentd);
  EXPECT_EQ(backboard_test::errors(events_).size(), 1u);
}

}  // namespace
