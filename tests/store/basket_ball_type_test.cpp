/*
 * Checks that a ball taken from the object pool shows the skin stored under the "player"
 * preference. buildBalls sets up a pool with two kinds of ball, spawn takes one out, and
 * drawnSkins reports which of its models are active. Comparing that list with a single number
 * proves two things at once: the right model is on and the others are off.
 */
#include "progress/basket_ball_type.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/pool/object_pool.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;

// The game's two pooled balls, each carrying the ten skin models.
void buildBalls(engine::Scene& s) {
  auto& pool = s.create("ObjectPool").addComponent<engine::ObjectPool>();
  for (const char* name : {"Basketball", "BasketballFire"}) {
    pool.items.push_back(
        {engine::Prefab{
             name, [](engine::GameObject& ball) { progress::BasketBallType::addTo(ball, 0.24f); }},
         2});
  }
}

class BasketBallTypeTest : public AppFixture {
 protected:
  // Takes a ball from the pool, which exists only once a test has loaded buildBalls.
  engine::GameObject& spawn(const char* item) {
    engine::GameObject* ball =
        engine::ObjectPool::instance()->spawn(item, {0, 1, 0}, engine::quat(1, 0, 0, 0));
    EXPECT_NE(ball, nullptr);
    return *ball;
  }
  /// Skins of the models that would be drawn.
  static std::vector<int> drawnSkins(const engine::GameObject& ball) {
    // A model counts only if its ball is active as well, so a ball put back gives an empty list.
    std::vector<int> out;
    for (engine::Transform* child : ball.transform().children()) {
      const engine::GameObject& model = child->gameObject();
      if (model.activeInHierarchy()) {
        out.push_back(model.getComponent<engine::MeshRenderer>()->material->skin);
      }
    }
    return out;
  }
};

TEST_F(BasketBallTypeTest, BothPooledBallsShowTheChosenSkinFromTheMomentTheyAreTaken) {
  // Stored before the scene loads, so the choice is already there whenever the balls read it.
  app().prefs().setInt("player", 7);
  load(buildBalls);
  for (const char* item : {"Basketball", "BasketballFire"}) {
    engine::GameObject& ball = spawn(item);  // mid-frame, as the shooter takes it: no frame yet
    EXPECT_EQ(drawnSkins(ball), std::vector<int>{7}) << item;
    EXPECT_EQ(ball.getComponent<progress::BasketBallType>()->type, 7);
    // Deactivating the ball frees it for the pool; a ball taken afterwards must show skin 7 again.
    ball.setActive(false);
    EXPECT_EQ(drawnSkins(spawn(item)), std::vector<int>{7}) << item << " reused";
  }
}

TEST_F(BasketBallTypeTest, AFreshInstallShowsSkinZeroAndADamagedIndexFallsBackToIt) {
  load(buildBalls);
  EXPECT_EQ(drawnSkins(spawn("Basketball")), std::vector<int>{0});

  // Ten is one past the last of the skins 0 to 9. It is stored after loading, so the fallback and
  // its warning must come from a read made later than that.
  app().prefs().setInt("player", 10);
  EXPECT_EQ(drawnSkins(spawn("BasketballFire")), std::vector<int>{0});
  bool warned = false;
  // Once set, the flag stays set, so one warning among the log events is enough.
  for (const auto& e : events_.of("log")) warned |= e["level"] == "warning";
  EXPECT_TRUE(warned);
}

TEST_F(BasketBallTypeTest, EverySkinHasItsOwnModel) {
  load(buildBalls);
  const auto& models = spawn("Basketball").getComponent<progress::BasketBallType>()->basketballs;
  // Guards the indexing below against a shorter list.
  ASSERT_EQ(models.size(), static_cast<std::size_t>(engine::kBallSkinCount));
  for (int skin = 0; skin < engine::kBallSkinCount; ++skin) {
    const auto* renderer =
        models[static_cast<std::size_t>(skin)]->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->mesh, engine::MeshKind::Ball);
    // A model's position in the list must equal its skin number, because the stored preference is
    // such a number.
    EXPECT_EQ(renderer->material->skin, skin);
    // The size passed to addTo in buildBalls has to reach each model's renderer.
    EXPECT_EQ(renderer->size.x, 0.24f);
  }
}

}  // namespace
