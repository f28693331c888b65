#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace progress {

/// The ball-skin store on "ItemManager": shows one skin model at a time in a carousel, unlocks
/// the shown skin by weekly best or watched videos, and saves the chosen skin for the game.
class ShowItemManger : public engine::Component {
 public:
  /// Display models, one per skin; only the shown one is active. Kept at x = 0 when shown.
  std::vector<engine::Handle<engine::GameObject>> MyItems;
  /// The shown skin.
  int itemIndex = 0;
  engine::Handle<engine::Text> itempricelabel;       ///< the unlock condition
  engine::Handle<engine::Text> weeklybestscoretext;  ///< the weekly best
  engine::Handle<engine::Text> videocounttext;       ///< videos still to watch
  engine::Handle<engine::GameObject> itempriceobj;   ///< panel holding the unlock condition
  engine::Handle<engine::GameObject> selectbutton;   ///< active for an owned skin
  engine::Handle<engine::GameObject> hideimage;      ///< lock overlay of a skin not owned
  engine::Handle<engine::GameObject> videobutton;    ///< skins 1 to 3 while videos unlock them
  /// The weekly best read at the first frame: the budget compared with the prices.
  int totalmoney = 0;
  /// Scene data that nothing reads.
  std::vector<std::string> unlockmessages;
  /// Per skin, the weekly best that unlocks it (and what buy deducts).
  std::vector<int> prices;
  /// Per skin, 1 owned and 0 not; loaded from the "Buy" keys.
  std::vector<int> ifbuy;
  engine::AudioClip buySound;
  engine::AudioClip switchSound;
  /// Set to 1 at the first frame; part of the predecessor rule.
  int canunlocknext = 0;
  /// "videoadviewcount" as read by the last status check.
  int videoadviewcount = 0;
  engine::Handle<engine::GameObject> unlockeffect;   ///< shown when a skin unlocks
  engine::Handle<engine::GameObject> unlockmessage;  ///< shown when a skin unlocks

  /// Loads the record (chosen skin, weekly best, owned skins) and evaluates the shown skin.
  void start() override;

  /// Slides the shown model out to the left and the next skin in (the last wraps to the first).
  /// A tap while the model is still moving only plays the switch sound.
  void showNextItem();
  /// The mirror image of showNextItem (the first wraps to the last).
  void showPreviousItem();
  /// The shown skin's index.
  int GetItemIndex() const { return itemIndex; }
  /// Saves the shown skin as "player" and fades to the game scene.
  void selectitem();
  /// Marks the shown skin owned and deducts its price from the budget (no checks: the store
  /// offers no buy button).
  void buy();
  /// A store video earned its reward: re-evaluates the shown skin with the new video count.
  void successgetcurrentbasketball();

  const engine::OperationTable& operations() const override;

 private:
  enum class State { Owned, Locked, Video, Score };

  /// Evaluates the shown skin: records an unlock that is due and shows the matching state.
  void checktheitemstatus();
  void show(State state, int index);
  /// Weekly best (or, for skins 1 to 3, videos) reaches the skin's threshold.
  bool unlockConditionHolds(int index) const;
  /// Every skin from the third on needs the one before it.
  bool predecessorHolds(int index) const;
  /// Starts the slide of the shown model towards `outX`; `step` is +1 (next) or -1 (previous).
  void slideOut(float outX, int step);
  /// Completion of a slide-out: the neighbouring skin comes in from `inX`.
  void slideIn(int step, float inX);
};

}  // namespace progress
