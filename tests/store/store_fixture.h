/*
 * Provides a small store scene and the helpers that read it back. buildStore() names its objects
 * after the component's fields, and StoreFixture looks them up in the active scene by those names,
 * so both sides must use the same strings. The Shown values condense the six switched objects into
 * one comparison. sounds() and logged() search the events recorded since the test began, across
 * scene loads.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "progress/show_item_manger.h"
#include "tests/support/app_fixture.h"
#include "tween/juice/juice.h"

namespace store_test {

/// Test prices: skin i costs 10 * i, so a weekly best of 10 * i is exactly a skin's price.
inline int testPrice(int skin) { return 10 * skin; }

/// A bare store: the scheduler, `models` skin models at x = 0 and the labels and buttons the
/// store switches, each named after its field.
inline void buildStore(engine::Scene& s, int models = 10) {
  s.create("Juice").addComponent<tween::Juice>();
  auto& manager = s.create("ItemManager");
  auto& store = manager.addComponent<progress::ShowItemManger>();
  // MyItems, prices and ifbuy are parallel arrays: index i in each of them belongs to skin i.
  for (int i = 0; i < models; ++i) {
    auto& model = s.create("MyItems" + std::to_string(i));
    model.transform().setPosition({0, 0.5f, 2});
    // Models start switched off, so one found active later was activated by the store.
    model.setActive(false);
    store.MyItems.emplace_back(&model);
    store.prices.push_back(testPrice(i));
    store.ifbuy.push_back(0);
  }
  auto& canvas = s.createUi("canvas", nullptr);
  canvas.addComponent<engine::Canvas>();
  auto object = [&](const char* name) {
    return engine::Handle<engine::GameObject>(&s.createUi(name, &canvas));
  };
  auto label = [&](const char* name) {
    return engine::Handle<engine::Text>(&s.createUi(name, &canvas).addComponent<engine::Text>());
  };
  store.itempriceobj = object("itempriceobj");
  store.selectbutton = object("selectbutton");
  store.hideimage = object("hideimage");
  store.videobutton = object("videobutton");
  store.unlockeffect = object("unlockeffect");
  store.unlockmessage = object("unlockmessage");
  store.itempricelabel = label("itempricelabel");
  store.weeklybestscoretext = label("weeklybestscoretext");
  store.videocounttext = label("videocounttext");
  // The clip names are the strings that tests pass to sounds().
  store.switchSound = {"switchSound"};
  store.buySound = {"buySound"};
}

/// What the store shows, read back from the scene by object name.
struct Shown {
  // The order matters: the constants below and shown() fill these members by position.
  bool priceobj, select, hide, video, effect, message;
  bool operator==(const Shown&) const = default;
};

inline constexpr Shown kOwned{false, true, false, false, false, false};
// The owned state plus the effect and the message of a fresh unlock.
inline constexpr Shown kUnlocked{false, true, false, false, true, true};
inline constexpr Shown kLocked{true, false, true, false, false, false};
inline constexpr Shown kVideo{true, false, true, true, false, false};
// Holds the same values as kLocked, so comparing with shown() cannot tell the two apart; the price
// label does.
inline constexpr Shown kScore{true, false, true, false, false, false};

class StoreFixture : public testing_support::AppFixture {
 protected:
  engine::GameObject& object(const std::string& name) {
    for (const auto& o : app().activeScene().objects()) {
      // Objects no longer alive are passed over, so a lookup does not return one that is on its
      // way out.
      if (o->alive() && o->name() == name) return *o;
    }
    ADD_FAILURE() << "no object " << name;
    // A reference has to be returned even after the failure is reported, so the first object
    // serves; the test goes on, but is already marked as failed.
    return *app().activeScene().objects().front();
  }
  bool active(const std::string& name) { return object(name).activeSelf(); }
  std::string text(const std::string& name) {
    // The named object must carry a Text component, since the result is used unchecked.
    return object(name).getComponent<engine::Text>()->text();
  }
  Shown shown() {
    return {active("itempriceobj"), active("selectbutton"), active("hideimage"),
            active("videobutton"),  active("unlockeffect"), active("unlockmessage")};
  }
  progress::ShowItemManger& store() {
    return *object("ItemManager").getComponent<progress::ShowItemManger>();
  }
  /// Indices of the active skin models.
  std::vector<int> activeModels() {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(store().MyItems.size()); ++i) {
      if (store().MyItems[static_cast<std::size_t>(i)]->activeSelf()) out.push_back(i);
    }
    return out;
  }
  std::size_t sounds(const std::string& clip) {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& e : events_.of("sound")) n += e["clip"] == clip;
    return n;
  }
  bool logged(const std::string& level, const std::string& fragment) {
    for (const auto& e : events_.of("log")) {
      // A log event without one of these fields counts as having an empty one instead of raising
      // an error.
      if (e.value("level", "") == level &&
          e.value("text", "").find(fragment) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
};

}  // namespace store_test
