/*
 * Lays out, paints and hit-tests the login, video and exit dialogs. The same rectangles and
 * actions serve painting and clicking, so a button reacts exactly where it is seen. A press
 * remembers an action, the release confirms or drops it, and drawing reads that memory and the
 * last pointer position to shade the buttons. The state is passed in on each call and not kept, so
 * the screen may change between a press and its release.
 */
#include "frontend/host/host_screen_view.h"

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"

namespace frontend {

using engine::Rect;
using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 kDim{0, 0, 0, 0.6f};
const vec4 kSheet{0.98f, 0.98f, 0.97f, 1};
const vec4 kInk{0.15f, 0.15f, 0.18f, 1};
const vec4 kMuted{0.45f, 0.45f, 0.5f, 1};
const vec4 kAccent{0.96f, 0.45f, 0.12f, 1};
const vec4 kDanger{0.86f, 0.2f, 0.18f, 1};
const vec4 kGrey{0.85f, 0.85f, 0.87f, 1};
const vec4 kWhite{1, 1, 1, 1};

// Used by both buttons() and draw(): moving a rectangle here moves the picture and its click area
// together.
const Rect kLoginButton{{140, 300}, {940, 420}};
const Rect kLoginCancel{{390, 140}, {690, 230}};
const Rect kVideoClose{{40, 1770}, {150, 1880}};
const Rect kExitCancel{{190, 770}, {520, 900}};
const Rect kExitConfirm{{560, 770}, {890, 900}};

// Rounds up, so 2.1 seconds reads as 3 and the text stays at 1 until the time has fully run out.
// Negative times count as 0.
std::string secondsText(float seconds) {
  return "剩余 " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))) + " 秒";
}

}  // namespace

std::vector<HostScreenView::ButtonArea> HostScreenView::buttons(const HostScreenState& state) {
  switch (state.kind) {
    case HostScreenKind::Login:
      return {{kLoginButton, HostAction::LoginConfirm}, {kLoginCancel, HostAction::LoginCancel}};
    case HostScreenKind::Video:
      return {{kVideoClose, HostAction::VideoClose}};
    case HostScreenKind::ExitConfirm:
      return {{kExitCancel, HostAction::ExitCancel}, {kExitConfirm, HostAction::ExitConfirm}};
    case HostScreenKind::None:
      break;
  }
  return {};
}

std::optional<HostAction> HostScreenView::backAction(const HostScreenState& state) {
  switch (state.kind) {
    case HostScreenKind::Login:
      return HostAction::LoginCancel;
    case HostScreenKind::Video:
      return HostAction::VideoClose;
    case HostScreenKind::ExitConfirm:
      return HostAction::ExitCancel;
    case HostScreenKind::None:
      break;
  }
  return std::nullopt;
}

// A press beside the buttons leaves nothing pressed, so its release yields no action.
void HostScreenView::press(const HostScreenState& state, vec2 p) {
  pointer_ = p;
  pressed_.reset();
  for (const ButtonArea& b : buttons(state)) {
    if (b.rect.contains(p)) pressed_ = b.action;
  }
}

std::optional<HostAction> HostScreenView::release(const HostScreenState& state, vec2 p) {
  pointer_ = p;
  // Taken out and cleared before any return, so that no outcome leaves a button drawn as pressed.
  const std::optional<HostAction> pressed = pressed_;
  pressed_.reset();
  if (!pressed) return std::nullopt;
  // Searches the buttons of the current state, not those of the press. If the screen was replaced
  // meanwhile, the remembered action is no longer listed and the click is dropped; so is one that
  // began on confirm and ended on cancel.
  for (const ButtonArea& b : buttons(state)) {
    if (b.action == *pressed && b.rect.contains(p)) return pressed;
  }
  return std::nullopt;
}

void HostScreenView::draw(UiPainter& painter, const HostScreenState& state) const {
  if (state.kind == HostScreenKind::None) return;
  const Rect full{{0, 0}, engine::Canvas::kReferenceSize};
  // Pressed wins over hovered, and a pressed button stays dark even when the pointer slides off
  // it. Brightening is capped at 1 per channel: the accent's red, 0.96 * 1.08 = 1.037, becomes 1.
  // Alpha is left out of the shading.
  auto button = [&](const Rect& r, HostAction action, vec4 color, const char* label, vec4 ink,
                    UiShape shape) {
    float shade = 1;
    if (pressed_ == action) {
      shade = 0.8f;
    } else if (r.contains(pointer_)) {
      shade = 1.08f;
    }
    painter.rect(r, vec4(glm::min(vec3(color) * shade, vec3(1)), color.w), shape);
    painter.text(label, 46, ink, r, engine::TextAlign::Center);
  };
  switch (state.kind) {
    case HostScreenKind::Login:
      // Later calls paint over earlier ones: the dimming comes first, then the sheet, then its
      // texts and buttons.
      painter.rect(full, kDim);
      // Starts 60 pixels beyond the canvas, so the sheet runs off that edge instead of floating
      // like the exit dialog.
      painter.rect({{0, -60}, {1080, 780}}, kSheet, UiShape::Rounded);
      painter.text("账号登录", 60, kInk, {{0, 620}, {1080, 720}}, engine::TextAlign::Center);
      painter.text("游客账号，一键进入游戏", 38, kMuted, {{0, 500}, {1080, 580}},
                   engine::TextAlign::Center);
      button(kLoginButton, HostAction::LoginConfirm, kAccent, "一键登录", kWhite, UiShape::Rounded);
      button(kLoginCancel, HostAction::LoginCancel, kGrey, "取消", kInk, UiShape::Rounded);
      break;
    case HostScreenKind::Video: {
      painter.rect(full, {0.03f, 0.03f, 0.05f, 1});
      painter.rect({{90, 700}, {990, 1220}}, {0.12f, 0.16f, 0.28f, 1}, UiShape::Rounded);
      painter.rect({{440, 860}, {640, 1060}}, {1, 1, 1, 0.85f}, UiShape::Play);
      painter.text("广告视频", 56, kWhite, {{90, 1240}, {990, 1340}}, engine::TextAlign::Center);
      // At exactly 0 the countdown gives way to the reward text.
      const std::string status =
          state.secondsLeft > 0 ? secondsText(state.secondsLeft) : "奖励已获得";
      painter.rect({{720, 1780}, {1040, 1870}}, {0, 0, 0, 0.6f}, UiShape::Rounded);
      painter.text(status, 40, kWhite, {{720, 1780}, {1040, 1870}}, engine::TextAlign::Center);
      button(kVideoClose, HostAction::VideoClose, {0.25f, 0.25f, 0.28f, 0.9f}, "", kWhite,
             UiShape::Circle);
      // Painted after the circle to lie on top of it, inset by 25 pixels on each side. The click
      // area remains the full circle's rectangle.
      painter.rect({{65, 1795}, {125, 1855}}, kWhite, UiShape::Close);
      break;
    }
    case HostScreenKind::ExitConfirm:
      painter.rect(full, kDim);
      painter.rect({{140, 720}, {940, 1200}}, kSheet, UiShape::Rounded);
      painter.text("确定要退出游戏吗？", 50, kInk, {{140, 1000}, {940, 1120}},
                   engine::TextAlign::Center);
      button(kExitCancel, HostAction::ExitCancel, kGrey, "取消", kInk, UiShape::Rounded);
      button(kExitConfirm, HostAction::ExitConfirm, kDanger, "退出", kWhite, UiShape::Rounded);
      break;
    case HostScreenKind::None:
      break;
  }
}

}  // namespace frontend
