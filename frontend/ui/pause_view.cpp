#include "frontend/ui/pause_view.h"

#include <string>

namespace frontend {

using engine::Rect;
using engine::vec2;
using engine::vec4;

namespace {

const vec4 kDim{0, 0, 0, 0.6f};
const vec4 kPanel{0.08f, 0.1f, 0.18f, 0.96f};
// The game's main button colour: white captions read on it.
const vec4 kButton{0.78f, 0.29f, 0.04f, 1};
const vec4 kWhite{1, 1, 1, 1};
const vec2 kPanelSize{720, 520};
const vec2 kButtonSize{420, 150};

Rect around(vec2 centre, vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

}  // namespace

Rect PauseView::resumeButton(vec2 canvas) {
  return around(canvas * 0.5f + vec2(0, -100), kButtonSize);
}

std::vector<UiPiece> PauseView::pieces(vec2 canvas) {
  const vec2 centre = canvas * 0.5f;
  const Rect button = resumeButton(canvas);
  return {
      {{{0, 0}, canvas}, kDim},
      {around(centre, kPanelSize), kPanel, UiShape::Rounded},
      {around(centre + vec2(0, 110), {kPanelSize.x, 140}), kWhite, UiShape::Text,
       std::string(kTitle), 96},
      {button, kButton, UiShape::Rounded},
      {button, kWhite, UiShape::Text, std::string(kResume), 56},
  };
}

}  // namespace frontend
