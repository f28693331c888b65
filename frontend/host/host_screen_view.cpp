/*
 * Turns a host screen's state into a list of coloured shapes and texts, and clicks on its buttons
 * into actions. One button list, computed from the state and the canvas size, serves both painting
 * and hit testing, so a button reacts where it is drawn. Between calls only the last pointer
 * position and the pressed action are kept; they decide button shades and whether a release counts
 * as a click. Carrying out the returned action is left to the caller.
 */
#include "frontend/host/host_screen_view.h"

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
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

const vec4 kSheet{0.98f, 0.98f, 0.97f, 1};
const vec4 kInk{0.15f, 0.15f, 0.18f, 1};
const vec4 kMuted{0.36f, 0.36f, 0.41f, 1};
const vec4 kDanger{0.76f, 0.15f, 0.13f, 1};
const vec4 kSecondary{0.33f, 0.36f, 0.43f, 1};
const vec4 kVideoBack{0.03f, 0.03f, 0.05f, 1};
constexpr int kCaptionSize = 48;

// On the reference canvas; every button is at least 140 units (about 47 CSS px on a 360 px
// wide page) each way.
const Rect kLoginButton{{140, 290}, {940, 430}};
const Rect kLoginCancel{{370, 110}, {710, 250}};
const Rect kVideoClose{{30, 1760}, {170, 1900}};
const Rect kExitCancel{{190, 760}, {520, 900}};
const Rect kExitConfirm{{560, 760}, {890, 900}};

/// Where the reference layout goes on `canvas`: centred across, and kept to the bottom, the
/// middle or the top.
enum class Keep { Bottom, Middle, Top };
// y grows upwards, so the spare height is what lifts a layout to the top. On a canvas 200 units
// taller than the reference, Bottom moves by 0, Middle by 100 and Top by 200.
vec2 shiftFor(vec2 canvas, Keep keep) {
  const vec2 spare = canvas - engine::Canvas::kReferenceSize;
  const float up = keep == Keep::Bottom ? 0 : keep == Keep::Middle ? spare.y * 0.5f : spare.y;
  return {spare.x * 0.5f, up};
}
Rect moved(const Rect& r, vec2 by) { return {r.min + by, r.max + by}; }

std::string secondsText(float seconds) {
  // Rounded up, so 4.2 seconds left reads 5 and the last fraction of a second still reads 1.
  return "剩余 " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))) + " 秒";
}

}  // namespace

// The order within each screen matters: pieces() picks its buttons by index, so swapping two
// entries here would put the wrong label and colour on an action.
std::vector<HostScreenView::ButtonArea> HostScreenView::buttons(const HostScreenState& state,
                                                                vec2 canvas) {
  const vec2 bottom = shiftFor(canvas, Keep::Bottom);
  const vec2 middle = shiftFor(canvas, Keep::Middle);
  const vec2 top = shiftFor(canvas, Keep::Top);
  switch (state.kind) {
    case HostScreenKind::Login:
      return {{moved(kLoginButton, bottom), HostAction::LoginConfirm},
              {moved(kLoginCancel, bottom), HostAction::LoginCancel}};
    case HostScreenKind::Video:
      return {{moved(kVideoClose, top), HostAction::VideoClose}};
    case HostScreenKind::ExitConfirm:
      return {{moved(kExitCancel, middle), HostAction::ExitCancel},
              {moved(kExitConfirm, middle), HostAction::ExitConfirm}};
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

void HostScreenView::press(const HostScreenState& state, vec2 p, vec2 canvas) {
  pointer_ = p;
  // Cleared first, so a press beside the buttons leaves nothing for release() to complete.
  pressed_.reset();
  for (const ButtonArea& b : buttons(state, canvas)) {
    if (b.rect.contains(p)) pressed_ = b.action;
  }
}

std::optional<HostAction> HostScreenView::release(const HostScreenState& state, vec2 p,
                                                  vec2 canvas) {
  pointer_ = p;
  // Taken and cleared before any return, so a press is used up by one release wherever that lands.
  const std::optional<HostAction> pressed = pressed_;
  pressed_.reset();
  if (!pressed) return std::nullopt;
  for (const ButtonArea& b : buttons(state, canvas)) {
    // The buttons are computed afresh from the current state. If the screen changed since the
    // press to one without that action, nothing matches and the click is dropped.
    if (b.action == *pressed && b.rect.contains(p)) return pressed;
  }
  return std::nullopt;
}

std::vector<UiPiece> HostScreenView::pieces(const HostScreenState& state, vec2 canvas) const {
  std::vector<UiPiece> out;
  // Backgrounds take the whole canvas, not the shifted reference area, so no uncovered strip is
  // left on a taller or wider one.
  const Rect full{{0, 0}, canvas};
  const vec2 bottom = shiftFor(canvas, Keep::Bottom);
  const vec2 middle = shiftFor(canvas, Keep::Middle);
  const vec2 top = shiftFor(canvas, Keep::Top);
  auto rect = [&](const Rect& r, vec4 color, UiShape shape = UiShape::Rect) {
    out.push_back({r, color, shape, "", 0});
  };
  auto text = [&](std::string label, int size, vec4 ink, const Rect& r) {
    out.push_back({r, ink, UiShape::Text, std::move(label), size});
  };
  // Comes from the same state as the switch below, which is what makes the indexes 0 and 1 valid
  // there.
  const std::vector<ButtonArea> areas = buttons(state, canvas);
  auto button = [&](std::size_t index, vec4 color, const char* label, vec4 ink, UiShape shape) {
    const ButtonArea& b = areas[index];
    float shade = 1;
    // The pressed shade wins over the hover shade and stays while the button is held, even if the
    // pointer slides off it.
    if (pressed_ == b.action) {
      shade = 0.8f;
    } else if (b.rect.contains(pointer_)) {
      shade = 1.08f;
    }
    // Brightening by 1.08 could push a channel past 1, hence the clamp; alpha is passed on
    // unshaded.
    rect(b.rect, vec4(glm::min(vec3(color) * shade, vec3(1)), color.w), shape);
    if (*label) text(label, kCaptionSize, ink, b.rect);
  };
  switch (state.kind) {
    case HostScreenKind::Login:
      rect(full, kDim);
      // The sheet starts 60 units below the canvas, so its lower edge is out of view and it seems
      // to rise from the bottom.
      rect(moved({{0, -60}, {1080, 780}}, bottom), kSheet, UiShape::Rounded);
      text("账号登录", 64, kInk, moved({{0, 620}, {1080, 720}}, bottom));
      text("游客账号，一键进入游戏", 46, kMuted, moved({{0, 500}, {1080, 580}}, bottom));
      button(0, kAccent, "一键登录", kWhite, UiShape::Rounded);
      button(1, kSecondary, "取消", kWhite, UiShape::Rounded);
      break;
    case HostScreenKind::Video: {
      rect(full, kVideoBack);
      rect(moved({{90, 700}, {990, 1220}}, middle), {0.12f, 0.16f, 0.28f, 1}, UiShape::Rounded);
      rect(moved({{440, 860}, {640, 1060}}, middle), {1, 1, 1, 0.85f}, UiShape::Play);
      text("广告视频", 56, kWhite, moved({{90, 1240}, {990, 1340}}, middle));
      // The countdown gives way to the reward text as soon as no time is left, so it never reads
      // 0.
      const std::string status =
          state.secondsLeft > 0 ? secondsText(state.secondsLeft) : "奖励已获得";
      const Rect statusBox = moved({{700, 1780}, {1050, 1880}}, top);
      rect(statusBox, {0, 0, 0, 0.6f}, UiShape::Rounded);
      text(status, 46, kWhite, statusBox);
      // No label here: the cross is a shape of its own, centred on the same point (100, 1830) and
      // added afterwards to lie on top of the circle.
      button(0, {0.45f, 0.45f, 0.5f, 0.9f}, "", kWhite, UiShape::Circle);
      rect(moved({{65, 1795}, {135, 1865}}, top), kWhite, UiShape::Close);
      break;
    }
    case HostScreenKind::ExitConfirm:
      rect(full, kDim);
      rect(moved({{140, 720}, {940, 1200}}, middle), kSheet, UiShape::Rounded);
      text("确定要退出游戏吗？", 52, kInk, moved({{140, 1000}, {940, 1120}}, middle));
      button(0, kSecondary, "取消", kWhite, UiShape::Rounded);
      button(1, kDanger, "退出", kWhite, UiShape::Rounded);
      break;
    case HostScreenKind::None:
      break;
  }
  return out;
}

void HostScreenView::draw(UiPainter& painter, const HostScreenState& state) const {
  // Lays out on the painter's canvas; press() and release() need that same size for their hit
  // areas to match the picture.
  painter.paint(pieces(state, painter.canvas()));
}

}  // namespace frontend
