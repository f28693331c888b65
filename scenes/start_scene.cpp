/*
 * Builds the ball store in one pass: camera and lights, the tween scheduler, the lives manager,
 * the store, its models and then its widgets. The store component is the hub: the build functions
 * put models, prices and the widgets it works with into its fields, while button presses travel
 * back as operation names bound to the store, the lives manager, Play or MoreGames. The lives
 * manager has to exist before the store, and both before the screen, whose buttons bind to them.
 */
#include "scenes/start_scene.h"

#include <string>
#include <tuple>

#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/rotate_self.h"
#include "progress/button_click_sound.h"
#include "progress/life_manager.h"
#include "progress/show_item_manger.h"
#include "progress/showbaseonid.h"
#include "scenes/lives_dialogs.h"
#include "scenes/screen_parts.h"
#include "scenes/store_tuning.h"
#include "shell/more_games.h"
#include "shell/play.h"
#include "tween/juice/juice.h"

namespace scenes {
namespace {

namespace tuning = scenes::store_tuning;
using engine::vec2;
using engine::vec4;

// Screen layout, reference-canvas units from the centre. The shown model sits at y = +150 on
// screen (0.45 m above the camera's axis, 5 m away) and spans about 430 units.
constexpr vec2 kTitlePosition{0, 790};
constexpr vec2 kBestPosition{0, 670};
// Has to be kept in step with store_tuning.h by hand: 0.45 m shows as 150 units, about 333 units a
// metre, so the 1.3 m ball spans about 430. Moving the camera or the model there shifts the ball
// away from the lock and the arrows placed here.
constexpr vec2 kModelOnScreen{0, 150};
constexpr vec2 kArrowSize{170, 170};
// The arrows are 170 wide, so the right one covers x = 315 to 485: clear of the model, which ends
// near 215, and inside the canvas edge at 540.
constexpr float kArrowX = 400;
constexpr vec2 kLockSize{190, 190};
constexpr vec2 kPricePanelSize{920, 130};
constexpr vec2 kPricePosition{0, -160};
constexpr vec2 kActionSize{560, 150};
constexpr vec2 kActionPosition{0, -370};
// Counted from the video button's centre: -370 - 125 = -495 on the canvas. The 80 high text box
// then starts at -455, just under the button's lower edge at -445.
constexpr vec2 kVideoCountOffset{0, -125};
constexpr vec2 kPlaySize{400, 140};
constexpr vec2 kPlayPosition{0, -600};
constexpr vec2 kMoreGamesPosition{0, -760};

constexpr vec4 kBackground{0.07f, 0.09f, 0.16f, 1};
constexpr vec4 kLockColor{1, 1, 1, 0.9f};
constexpr vec4 kArrowColor = parts::kDeclineColor;
constexpr vec4 kSelectColor = parts::kGoColor;
constexpr vec4 kVideoColor = parts::kAcceptColor;
constexpr vec4 kHighlight{1, 0.85f, 0.3f, 1};
constexpr vec4 kSoftText{0.8f, 0.85f, 0.95f, 1};

void buildStage(engine::Scene& scene) {
  engine::GameObject& eye = scene.create("Main Camera");
  eye.transform().setLocalPosition(tuning::kCameraPosition);
  eye.addComponent<engine::Camera>().background = kBackground;

  engine::GameObject& sun = scene.create("sun");
  sun.transform().setLocalEulerAngles({40, 20, 0});
  sun.addComponent<engine::Light>().intensity = 1.1f;
  auto& sky = scene.create("sky").addComponent<engine::Light>();
  sky.kind = engine::LightKind::Ambient;
  sky.color = {0.45f, 0.5f, 0.62f};
}

/// The ten display models, inactive at x = 0; the store's first frame shows the chosen one.
void buildModels(engine::Scene& scene, progress::ShowItemManger& store) {
  // The three lists grow by one entry per pass, so one index means the same skin in each: index 3
  // is MyItems3, price 90 and a 0 in ifbuy. Adding to one list alone would put them out of step.
  for (int skin = 0; skin < tuning::kSkinCount; ++skin) {
    engine::GameObject& model = scene.create("MyItems" + std::to_string(skin));
    model.transform().setLocalPosition(tuning::kModelPosition);
    auto& mesh = model.addComponent<engine::MeshRenderer>();
    mesh.mesh = engine::MeshKind::Ball;
    mesh.size = {tuning::kModelDiameter, tuning::kModelDiameter, tuning::kModelDiameter};
    mesh.material->skin = skin;
    model.addComponent<game::RotateSelf>().speed = tuning::kModelSpinSpeed;
    // The models share one resting position, so leaving several active here would draw them inside
    // each other.
    model.setActive(false);
    store.MyItems.emplace_back(&model);
    store.prices.push_back(tuning::kPrices[static_cast<std::size_t>(skin)]);
    store.ifbuy.push_back(0);
  }
  engine::GameObject& effect = scene.create("unlockeffect");
  effect.transform().setLocalPosition(tuning::kModelPosition);
  auto& confetti = effect.addComponent<engine::ParticleSystem>();
  confetti.effect = std::string(engine::effects::kConfetti);
  confetti.duration = 1.5f;
  effect.setActive(false);
  store.unlockeffect = &effect;
}

/// An invisible holder that the store shows and hides as one.
engine::GameObject& group(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          vec2 size, vec2 position) {
  // With no Image the holder draws nothing, and its children are placed from its centre: a button
  // at {0, 0} lands on the holder's own position.
  engine::GameObject& holder = scene.createUi(std::move(name), &parent);
  holder.rectTransform()->sizeDelta = size;
  holder.rectTransform()->setAnchoredPosition(position);
  return holder;
}

void buildScreen(engine::Scene& scene, progress::ShowItemManger& store,
                 progress::LifeManager& lives) {
  engine::GameObject& speaker = scene.create("AudioSource");
  auto& source = speaker.addComponent<engine::AudioSource>();
  // Adds the click sound to a button and hands the button back, so the call can wrap
  // parts::button. The sounds share this one speaker. The direct-play and more-games buttons are
  // made without it.
  auto clicks = [&source](engine::GameObject& button) {
    auto& sound = button.addComponent<progress::ButtonClickSound>();
    sound.AudioSource = &source;
    sound.ClickSound = {"clickSound"};
    return &button;
  };

  engine::GameObject& canvas = parts::canvas(scene);
  engine::GameObject& manager = store.gameObject();
  parts::label(scene, canvas, "title", "选择你的篮球", {1000, 120}, kTitlePosition, 76);
  store.weeklybestscoretext = &parts::label(scene, canvas, "weeklybestscoretext", "", {1000, 90},
                                            kBestPosition, 48, kHighlight);

  for (const auto& [operation, sprite, x] :
       {std::tuple{"showPreviousItem", engine::sprites::kArrowLeft, -kArrowX},
        std::tuple{"showNextItem", engine::sprites::kArrowRight, kArrowX}}) {
    engine::GameObject& arrow = *clicks(parts::button(scene, canvas, operation, "", kArrowSize,
                                                      {x, kModelOnScreen.y}, manager, kArrowColor));
    // Has to follow parts::button, which sets the rounded shape; the arrow sprite does the work of
    // the empty caption.
    arrow.getComponent<engine::Image>()->sprite = std::string(sprite);
  }

  engine::GameObject& lock =
      parts::panel(scene, canvas, "hideimage", kLockSize, kModelOnScreen, kLockColor);
  auto& lockImage = *lock.getComponent<engine::Image>();
  lockImage.sprite = std::string(engine::sprites::kLock);
  lockImage.raycastTarget = false;  // the lock covers the model, never a button
  store.hideimage = &lock;

  engine::GameObject& price =
      parts::panel(scene, canvas, "itempriceobj", kPricePanelSize, kPricePosition);
  store.itempriceobj = &price;
  // The text box is 880 x 110, which leaves margins of 20 at the sides and 10 above and below. As
  // the panel's child, the text is hidden together with it.
  store.itempricelabel =
      &parts::label(scene, price, "itempricelabel", "", kPricePanelSize - vec2(40, 20), {0, 0}, 44);
  // Shown where the condition was: an unlocked skin hides the condition panel.
  store.unlockmessage = &parts::label(scene, canvas, "unlockmessage", "恭喜！新皮肤解锁了",
                                      kPricePanelSize, kPricePosition, 56, kHighlight)
                             .gameObject();
  store.unlockmessage->setActive(false);

  // The select and the video button share a place: a skin is either owned or not.
  engine::GameObject& select = group(scene, canvas, "selectbutton", kActionSize, kActionPosition);
  clicks(parts::button(scene, select, "selectitem", "用这个球开始", kActionSize, {0, 0}, manager,
                       kSelectColor));
  store.selectbutton = &select;

  engine::GameObject& video = group(scene, canvas, "videobutton", kActionSize, kActionPosition);
  // Unlike the select button, this one calls its operation on the lives manager's object, which is
  // why buildScreen takes `lives`.
  clicks(parts::button(scene, video, "getbasketballvideosubmit", "观看视频解锁", kActionSize,
                       {0, 0}, lives.gameObject(), kVideoColor));
  // Inside the video button, so the count goes when videos no longer unlock the skin.
  store.videocounttext = &parts::label(scene, video, "videocounttext", "", {1040, 80},
                                       kVideoCountOffset, parts::kSmallTextSize, kSoftText);
  store.videobutton = &video;

  // Straight into a game with the ball already chosen.
  engine::GameObject& play = scene.create("Play");
  play.addComponent<shell::Play>();
  parts::button(scene, canvas, "playgame", "直接开始", kPlaySize, kPlayPosition, play, kArrowColor);

  // The more-games page exists for one channel only; the gate shows the button there.
  engine::GameObject& moreGames = scene.create("MoreGames");
  moreGames.addComponent<shell::MoreGames>();
  engine::GameObject& moreButton =
      parts::button(scene, canvas, "getMoreGames", "更多游戏", kPlaySize, kMoreGamesPosition,
                    moreGames, parts::kDeclineColor);
  auto& gate = scene.create("showbaseonid").addComponent<progress::showbaseonid>();
  // The gate sits on an object of its own and only refers to the button, so hiding the button does
  // not switch off the gate.
  gate.uiobj = &moreButton;
  gate.isforbutton = true;
}

}  // namespace

void buildStartScene(engine::Scene& scene) {
  buildStage(scene);
  scene.create("Juice").addComponent<tween::Juice>();
  // Before the store: its weekly check may renew the best that the store reads as its budget.
  progress::LifeManager& lives = addLifeManager(scene);

  // The fields are filled by the lines and calls below, after the component is added, so the
  // store's code must not count on them while it is being added.
  auto& store = scene.create("ItemManager").addComponent<progress::ShowItemManger>();
  store.switchSound = {"switchSound"};
  store.buySound = {"buySound"};
  buildModels(scene, store);
  buildScreen(scene, store, lives);
}

}  // namespace scenes
