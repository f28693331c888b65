/*
 * Lays out, hit-tests and draws the pause menu without keeping any state: everything is worked out
 * again from the canvas and the choices on each call. rows() fixes which actions show and in what
 * order, buttons() turns them into rectangles, and both buttonAt() and pieces() read those
 * rectangles, so what is touched matches what is drawn. afterAction() separately computes the
 * settings that follow from an action.
 */
#include "frontend/ui/pause_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/ui/palette.h"

namespace frontend {

using engine::Rect;
using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace {

using palette::kAccent;
using palette::kDim;
using palette::kWhite;

const vec4 kPanel{0.08f, 0.1f, 0.18f, 0.96f};
const vec4 kSwitch{0.25f, 0.42f, 0.75f, 1};
const vec4 kQuit{0.75f, 0.25f, 0.25f, 1};
constexpr float kPanelWidth = 820;
constexpr float kTitleHeight = 170;
// A row per button; 140 canvas units stay a finger's width on the narrowest phone page.
constexpr float kRowPitch = 165;
constexpr float kButtonHeight = 140;
constexpr float kButtonWidth = 640;
constexpr float kStepWidth = 140;
constexpr float kMargin = 50;
constexpr int kTitleFont = 96;
constexpr int kResumeFont = 60;
constexpr int kSwitchFont = 52;

Rect around(vec2 centre, vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

// Rounds instead of truncating, so a product that lands just under a whole number does not show
// one percent less.
int volumePercent(float volume) { return static_cast<int>(std::lround(volume * 100)); }

/// The rows under the title, top to bottom: one action each, the volume's row two.
std::vector<PauseAction> rows(const PauseChoices& choices) {
  // Louder stands for the whole volume row; buttons() adds Quieter beside it. Listing Quieter here
  // as well would add a second row and make the panel too tall.
  std::vector<PauseAction> out = {PauseAction::Resume, PauseAction::Sound, PauseAction::Louder,
                                  PauseAction::Music};
  if (choices.fullscreen) out.push_back(PauseAction::Fullscreen);
  out.push_back(PauseAction::Language);
  out.push_back(PauseAction::Quit);
  return out;
}

// Seven rows give 170 + 7 * 165 + 50 = 1375 units, and six, without the fullscreen row, give 1210.
float panelHeight(std::size_t rowCount) {
  return kTitleHeight + static_cast<float>(rowCount) * kRowPitch + kMargin;
}

std::string caption(PauseAction action, const PauseChoices& c) {
  switch (action) {
    case PauseAction::Resume:
      return std::string(PauseView::kResume);
    case PauseAction::Sound:
      return c.sound ? "声音：开" : "声音：关";
    case PauseAction::Quieter:
      return "-";
    case PauseAction::Louder:
      return "+";
    case PauseAction::Music:
      return c.music ? "音乐：开" : "音乐：关";
    case PauseAction::Fullscreen:
      return c.fullscreen.value_or(false) ? "全屏：开" : "全屏：关";
    case PauseAction::Language:
      return "语言：中文";
    case PauseAction::Quit:
      return "退出游戏";
  }
  return {};
}

vec4 colourOf(PauseAction action) {
  if (action == PauseAction::Resume) return kAccent;
  if (action == PauseAction::Quit) return kQuit;
  return kSwitch;
}

}  // namespace

PauseChoices afterAction(PauseChoices c, PauseAction action) {
  // Counts in whole steps, so repeated presses do not pile up float error and a volume between
  // steps snaps to the grid. If the step were 0.1, 0.34 would count as 3 and Louder would give
  // 0.4.
  const auto steps = static_cast<int>(std::lround(c.volume / PauseChoices::kVolumeStep));
  const int most = static_cast<int>(std::lround(1 / PauseChoices::kVolumeStep));
  switch (action) {
    case PauseAction::Sound:
      c.sound = !c.sound;
      break;
    case PauseAction::Quieter:
      c.volume = static_cast<float>(std::clamp(steps - 1, 0, most)) * PauseChoices::kVolumeStep;
      break;
    case PauseAction::Louder:
      c.volume = static_cast<float>(std::clamp(steps + 1, 0, most)) * PauseChoices::kVolumeStep;
      break;
    case PauseAction::Music:
      c.music = !c.music;
      break;
    case PauseAction::Fullscreen:
      // An empty value means the menu has no fullscreen row, and it stays empty.
      if (c.fullscreen) c.fullscreen = !*c.fullscreen;
      break;
    case PauseAction::Language:
      c.english = !c.english;
      break;
    // These change no setting; acting on them is left to the caller.
    case PauseAction::Resume:
    case PauseAction::Quit:
      break;
  }
  return c;
}

std::vector<PauseView::Button> PauseView::buttons(vec2 canvas, const PauseChoices& choices) {
  const std::vector<PauseAction> list = rows(choices);
  // The lower edge of the title band; y grows upwards, so rows are subtracted from it. On a canvas
  // 1920 high with seven rows this is 960 + 687.5 - 170 = 1477.5, and the first row's centre is
  // 1395.
  const float top = canvas.y * 0.5f + panelHeight(list.size()) * 0.5f - kTitleHeight;
  std::vector<Button> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const vec2 centre{canvas.x * 0.5f, top - (static_cast<float>(i) + 0.5f) * kRowPitch};
    if (list[i] == PauseAction::Louder) {
      // The volume's row: a step down at its left, a step up at its right, the figure between.
      const float side = (kButtonWidth - kStepWidth) * 0.5f;
      // The side offset is (640 - 140) / 2 = 250, so the outer edges lie 320 from the centre,
      // flush with the full-width buttons.
      out.push_back(
          {around(centre - vec2(side, 0), {kStepWidth, kButtonHeight}), PauseAction::Quieter});
      out.push_back(
          {around(centre + vec2(side, 0), {kStepWidth, kButtonHeight}), PauseAction::Louder});
    } else {
      out.push_back({around(centre, {kButtonWidth, kButtonHeight}), list[i]});
    }
  }
  return out;
}

std::optional<PauseAction> PauseView::buttonAt(vec2 canvas, const PauseChoices& choices,
                                               vec2 point) {
  // Rows are 165 apart and buttons 140 high, so a gap of 25 separates them and at most one can
  // contain the point. A point in a gap hits nothing.
  for (const Button& b : buttons(canvas, choices)) {
    if (b.rect.contains(point)) return b.action;
  }
  return std::nullopt;
}

std::vector<UiPiece> PauseView::pieces(vec2 canvas, const PauseChoices& choices,
                                       std::optional<PauseAction> pressed) {
  const vec2 centre = canvas * 0.5f;
  const float height = panelHeight(rows(choices).size());
  // Listed from back to front: the dimming layer, the panel, then the title, with the buttons
  // added after them.
  std::vector<UiPiece> out = {
      {{{0, 0}, canvas}, kDim},
      {around(centre, {kPanelWidth, height}), kPanel, UiShape::Rounded},
      {around(centre + vec2(0, height * 0.5f - kTitleHeight * 0.5f - 10),
              {kPanelWidth, kTitleHeight}),
       kWhite, UiShape::Text, std::string(kTitle), kTitleFont},
  };
  for (const Button& b : buttons(canvas, choices)) {
    const vec4 colour = colourOf(b.action);
    // An empty pressed equals no action, so nothing is darkened then.
    const float shade = pressed == b.action ? 0.75f : 1.0f;
    // Only the colour is darkened; alpha keeps its value.
    out.push_back({b.rect, vec4(vec3(colour) * shade, colour.w), UiShape::Rounded});
    out.push_back({b.rect, kWhite, UiShape::Text, caption(b.action, choices),
                   b.action == PauseAction::Resume ? kResumeFont : kSwitchFont});
    if (b.action == PauseAction::Quieter) {
      // Spans from this button's right edge to the left edge of Louder, 640 - 2 * 140 = 360 wide,
      // so the figure is centred in the row.
      const Rect between{{b.rect.max.x, b.rect.min.y},
                         {b.rect.max.x + kButtonWidth - 2 * kStepWidth, b.rect.max.y}};
      out.push_back({between, kWhite, UiShape::Text,
                     "音量 " + std::to_string(volumePercent(choices.volume)) + "%", kSwitchFont});
    }
  }
  return out;
}

}  // namespace frontend
