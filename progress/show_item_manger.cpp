/*
 * Runs a carousel of skin models: it shows one, moves to a neighbour on request, and decides which
 * buttons and texts go with the shown skin. A move goes from slideOut through the tween's
 * completion callback to slideIn, which changes itemIndex and calls checktheitemstatus. That check
 * picks one State from ownership, prices, the weekly best and the video count, records an unlock
 * that is due, and hands the State to show. start has to run first, since it loads the index, the
 * best and the ownership flags.
 */
#include "progress/show_item_manger.h"

#include <array>
#include <string>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/text.h"
#include "progress/player_record.h"
#include "tween/juice/juice.h"

namespace progress {

namespace {

/// The rules cover skins 0 to 9; a longer carousel shows later models without evaluating them.
constexpr int kLastRuledSkin = 9;
/// Videos that unlock skins 1, 2 and 3; the other skins unlock by weekly best only.
constexpr std::array<int, 4> kVideoThreshold{0, 10, 20, 30};
// Bounds the lookups in kVideoThreshold, whose entry 0 is a filler because skin 0 always counts as
// owned.
constexpr int kLastVideoSkin = 3;

constexpr float kSideX = 1.5f;
constexpr float kOutSeconds = 0.3f;
constexpr float kInSeconds = 0.5f;
/// Store sounds play in front of the store camera.
constexpr engine::vec3 kSoundPoint{0, 0, -10};
constexpr engine::vec4 kFadeColour{0, 0, 0, 1};
constexpr float kFadeSpeed = 1.0f;

void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

void setText(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.get()) t->setText(std::move(text));
}

engine::Transform* transformOf(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  return o ? &o->transform() : nullptr;
}

}  // namespace

void ShowItemManger::start() {
  engine::PreferenceStore& prefs = app().prefs();
  itemIndex = read(prefs, keys::player);
  // The index is used further down as an unchecked subscript, so it is forced into range here.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(MyItems.size())) {
    // "player" only ever holds an index this store offered; anything else is a damaged record.
    if (!MyItems.empty()) {
      engine::log::warning("ShowItemManger: stored skin " + std::to_string(itemIndex) +
                           " is not in the store; showing skin 0");
    }
    itemIndex = 0;
  }
  if (!MyItems.empty()) setActive(MyItems[static_cast<std::size_t>(itemIndex)], true);

  totalmoney = read(prefs, keys::Best);
  setText(weeklybestscoretext, "本周投篮最高分：" + std::to_string(totalmoney));

  for (std::size_t i = 0; i < ifbuy.size(); ++i) {
    ifbuy[i] = readBuy(prefs, static_cast<std::uint32_t>(i));
  }
  // Must precede the status check: while this is 0, predecessorHolds fails from skin 2 on, and
  // such a skin would show as locked unless owned.
  canunlocknext = 1;
  checktheitemstatus();
}

void ShowItemManger::showNextItem() { slideOut(-kSideX, +1); }

void ShowItemManger::showPreviousItem() { slideOut(+kSideX, -1); }

void ShowItemManger::slideOut(float outX, int step) {
  if (itemIndex >= 0 && itemIndex < static_cast<int>(MyItems.size())) {
    engine::Transform* shown = transformOf(MyItems[static_cast<std::size_t>(itemIndex)]);
    tween::Juice* juice = tween::Juice::Instance.get();
    if (!juice) engine::log::error("ShowItemManger: the scene has no tween scheduler (Juice)");
    if (shown && juice) {
      const engine::vec3 from = shown->position();
      // The callback runs after this call has returned, so it reaches the store through a handle
      // and does nothing if the store is gone by then.
      const engine::Handle<ShowItemManger> self(this);
      // A model still moving is refused by the scheduler, so a quick second tap changes nothing.
      juice->MoveTo(shown, kOutSeconds, {outX, from.y, from.z}, false, tween::Curves::Linear(),
                    [self, step, outX] {
                      if (ShowItemManger* store = self.get()) store->slideIn(step, -outX);
                    });
    }
  }
  engine::playClipAtPoint(app(), switchSound, kSoundPoint);
}

void ShowItemManger::slideIn(int step, float inX) {
  const int count = static_cast<int>(MyItems.size());
  if (count == 0) return;
  // The old model is hidden before itemIndex changes, because the index is what identifies it.
  setActive(MyItems[static_cast<std::size_t>(itemIndex)], false);
  itemIndex += step;
  // With 4 models, next from 3 gives 4 and wraps to 0; previous from 0 gives -1 and wraps to 3.
  if (itemIndex > count - 1) itemIndex = 0;
  if (itemIndex < 0) itemIndex = count - 1;

  const engine::Handle<engine::GameObject>& next = MyItems[static_cast<std::size_t>(itemIndex)];
  if (engine::Transform* model = transformOf(next)) {
    const engine::vec3 at = model->position();
    // Placed at the entry side while still inactive, so it does not appear first where it last
    // stood. For next, outX is -1.5 and inX is +1.5, so the new model follows the old one
    // leftwards.
    model->setPosition({inX, at.y, at.z});
    setActive(next, true);
    if (tween::Juice* juice = tween::Juice::Instance.get()) {
      juice->MoveTo(model, kInSeconds, {0, at.y, at.z}, false, tween::Curves::CircEaseOut());
    }
  }
  // At once, while the model is still moving in: the buttons follow the skin, not the motion.
  checktheitemstatus();
}

void ShowItemManger::selectitem() {
  write(app().prefs(), keys::player, itemIndex);
  app().fader().fadeTo("game", kFadeColour, kFadeSpeed);
}

void ShowItemManger::buy() {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(prices.size()) ||
      itemIndex >= static_cast<int>(ifbuy.size())) {
    engine::log::error("ShowItemManger.buy: skin " + std::to_string(itemIndex) +
                       " has no price or ownership entry");
    return;
  }
  const auto i = static_cast<std::size_t>(itemIndex);
  totalmoney -= prices[i];
  write(app().prefs(), keys::Coin, totalmoney);
  ifbuy[i] = 1;
  writeBuy(app().prefs(), static_cast<std::uint32_t>(i), 1);
  checktheitemstatus();
  engine::playClipAtPoint(app(), buySound, kSoundPoint);
}

// The check rereads the video count from the preferences, so the new count has to be stored there
// before this is called.
void ShowItemManger::successgetcurrentbasketball() { checktheitemstatus(); }

void ShowItemManger::checktheitemstatus() {
  videoadviewcount = read(app().prefs(), keys::videoadviewcount);
  // Cleared on each check, so an unlock announced for one skin does not stay up when another is
  // shown.
  setActive(unlockeffect, false);
  setActive(unlockmessage, false);

  const int i = itemIndex;
  if (i < 0 || i > kLastRuledSkin) return;
  if (i >= static_cast<int>(prices.size()) || i >= static_cast<int>(ifbuy.size())) {
    engine::log::error("ShowItemManger: skin " + std::to_string(i) +
                       " has no price or ownership entry");
    return;
  }
  const auto at = static_cast<std::size_t>(i);
  // Ownership is tested first, so an owned skin stays selectable whatever its price, the video
  // count or its predecessor say now.
  if (i == 0 || ifbuy[at] == 1) return show(State::Owned, i);
  if (!predecessorHolds(i)) return show(State::Locked, i);
  if (unlockConditionHolds(i)) {
    setActive(unlockmessage, true);
    setActive(unlockeffect, true);
    if (engine::GameObject* effect = unlockeffect.get()) {
      if (auto* particles = effect->getComponent<engine::ParticleSystem>()) particles->play();
    }
    // Saving the unlock makes later checks stop at the ownership test, so it is not announced
    // again, and lets the next skin pass predecessorHolds.
    ifbuy[at] = 1;
    writeBuy(app().prefs(), static_cast<std::uint32_t>(i), 1);
    return show(State::Owned, i);
  }
  show(i <= kLastVideoSkin ? State::Video : State::Score, i);
}

bool ShowItemManger::predecessorHolds(int index) const {
  // Skin 1 follows skin 0, which needs no unlocking; skin 2 is the first with a real test, on
  // ifbuy[1].
  if (index <= 1) return true;
  return ifbuy[static_cast<std::size_t>(index - 1)] != 0 && canunlocknext != 0;
}

bool ShowItemManger::unlockConditionHolds(int index) const {
  if (totalmoney >= prices[static_cast<std::size_t>(index)]) return true;
  // The index test must come first, as it keeps skins 4 to 9 from reading past the four
  // thresholds. Skin 2 unlocks at 20 videos even if the best is below its price.
  return index <= kLastVideoSkin &&
         videoadviewcount >= kVideoThreshold[static_cast<std::size_t>(index)];
}

void ShowItemManger::show(State state, int index) {
  const bool owned = state == State::Owned;
  setActive(itempriceobj, !owned);
  setActive(selectbutton, owned);
  setActive(hideimage, !owned);
  setActive(videobutton, state == State::Video);

  const std::string price = std::to_string(prices[static_cast<std::size_t>(index)]);
  switch (state) {
    case State::Owned:
      return;
    case State::Locked:
      setText(itempricelabel, "未到奖励解锁时间，解锁所需得分" + price);
      return;
    case State::Video: {
      // Above zero here, because this state is reached only after unlockConditionHolds failed:
      // skin 2 with 13 videos gives 20 - 13 = 7.
      const int left = kVideoThreshold[static_cast<std::size_t>(index)] - videoadviewcount;
      setText(videocounttext,
              "累计成功观看" + std::to_string(left) + "次视频后，就会赠送你这个皮肤。");
      setText(itempricelabel, "最高得分" + price + "解锁");
      return;
    }
    case State::Score:
      setText(itempricelabel, "最高得分" + price + "解锁");
      return;
  }
}

const engine::OperationTable& ShowItemManger::operations() const {
  static const engine::OperationTable table{
      HOOPS_OP(ShowItemManger, showNextItem), HOOPS_OP(ShowItemManger, showPreviousItem),
      HOOPS_OP(ShowItemManger, selectitem), HOOPS_OP(ShowItemManger, buy),
      HOOPS_OP(ShowItemManger, successgetcurrentbasketball)};
  return table;
}

}  // namespace progress
