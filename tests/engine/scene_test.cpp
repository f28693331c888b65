/*
 * Checks how a scene creates, finds, copies and destroys its objects. A builder function sets up
 * the objects first, and only then do the creation hooks run, so components wake with their fields
 * already set. Destroyed objects disappear from lookups at once but stay in the object list until
 * the frame ends. Event counts show which changes are reported and which happen silently during a
 * build.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;
using SceneTest = AppFixture;

/// Notes whether it woke before or after the build finished wiring its fields.
class Wired : public engine::Component {
 public:
  int configured = 0;
  // -1 means awake has not run, which keeps that case apart from waking with configured still 0.
  int seenAtAwake = -1;
  void awake() override { seenAtAwake = configured; }
};

TEST_F(SceneTest, BuilderWiringIsInPlaceBeforeCreationHooks) {
  load([](engine::Scene& s) {
    auto& w = s.create("w").addComponent<Wired>();
    // Set after addComponent has returned, so a hook that ran inside that call would have seen 0.
    w.configured = 7;
  });
  EXPECT_EQ(app().find("w")->getComponent<Wired>()->seenAtAwake, 7);
}

TEST_F(SceneTest, FindSeesOnlyLiveActiveObjectsAndChildLookupIsDirect) {
  load([](engine::Scene& s) {
    auto& parent = s.create("parent");
    auto& child = s.create("child", &parent);
    s.create("grandchild", &child);
    s.create("hidden").setActive(false);
  });
  auto* parent = app().find("parent");
  ASSERT_NE(parent, nullptr);
  EXPECT_NE(parent->child("child"), nullptr);
  EXPECT_EQ(parent->child("grandchild"), nullptr);
  EXPECT_EQ(app().find("hidden"), nullptr);
  EXPECT_TRUE(events_.of("active").empty()) << "what a builder sets emits nothing";

  parent->setActive(false);
  // Its own flag was not touched; an inactive ancestor is enough to hide it. Only the parent,
  // whose flag changed, produces an event.
  EXPECT_EQ(app().find("grandchild"), nullptr) << "inactive in hierarchy";
  ASSERT_EQ(events_.of("active").size(), 1u);
  EXPECT_EQ(events_.of("active")[0], (nlohmann::json{{"obj", "parent"}, {"on", false}}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  load([](engine::Scene& s) {
    auto& parent = s.create("parent");
    s.create("child", &parent);
    s.create("other");
  });
  app().find("parent")->destroy();
  EXPECT_EQ(app().find("child"), nullptr);
  // The parent, the child and "other" are all still listed; after the frame only "other" remains.
  EXPECT_EQ(app().activeScene().objects().size(), 3u) << "memory stays until the frame ends";
  frames(1);
  EXPECT_EQ(app().activeScene().objects().size(), 1u);
}

TEST_F(SceneTest, DelayedDestroyCountsGameTime) {
  load([](engine::Scene& s) { s.create("timed"); });
  app().find("timed")->destroy(1.0f);
  // The checks fall at 0.9 s and 1.1 s, on either side of the one-second delay.
  seconds(0.9);
  EXPECT_NE(app().find("timed"), nullptr);
  seconds(0.2);
  EXPECT_EQ(app().find("timed"), nullptr);
}

TEST_F(SceneTest, InstantiateBuildsAWakeCopyAtThePose) {
  // An empty scene is enough, but one must be active for instantiate to add to.
  load([](engine::Scene&) {});
  engine::Prefab prefab{"thing", [](engine::GameObject& root) {
                          root.setTag("T");
                          root.app().activeScene().create("part", &root).addComponent<Wired>();
                        }};
  auto& copy = app().activeScene().instantiate(prefab, {1, 2, 3}, engine::fromEuler({0, 90, 0}));
  EXPECT_EQ(copy.name(), "thing");
  EXPECT_TRUE(copy.compareTag("T"));
  EXPECT_NEAR(copy.transform().position().y, 2.0f, 1e-6f);
  EXPECT_NEAR(copy.transform().eulerAngles().y, 90.0f, 1e-3f);
  // Nothing sets configured in this prefab, so 0 instead of -1 proves that awake ran, and that it
  // ran on a child as well as the root.
  EXPECT_EQ(copy.getComponentInChildren<Wired>()->seenAtAwake, 0);
  // The copy counts as one spawn; its child adds no event of its own.
  ASSERT_EQ(events_.of("spawn").size(), 1u);
}

TEST_F(SceneTest, UnknownSceneNamesAreLoggedAndChangeNothing) {
  load([](engine::Scene& s) { s.create("stay"); });
  app().loadScene("nowhere");
  frames(1);
  // The request fails without unloading the current scene.
  EXPECT_NE(app().find("stay"), nullptr);
  ASSERT_FALSE(events_.of("log").empty());
  EXPECT_EQ(events_.of("log")[0]["level"], "error");
}

}  // namespace
