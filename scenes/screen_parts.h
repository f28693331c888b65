#pragma once

#include <string>

#include "engine/math/math.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

// Building blocks of the scenes' screens and dialogs, so that every screen draws its panels,
// labels and buttons alike. Positions and sizes are reference-canvas units (1080 x 1920),
// relative to the parent's centre.
namespace scenes::parts {

// Button fills are dark enough under white captions (4.5:1) and light enough to stand out from
// the dark panels they sit on (3:1).
inline constexpr engine::vec4 kPanelColor{0.08f, 0.1f, 0.18f, 0.97f};
inline constexpr engine::vec4 kAcceptColor{0.78f, 0.29f, 0.04f, 1};
inline constexpr engine::vec4 kDeclineColor{0.42f, 0.45f, 0.52f, 1};
inline constexpr engine::vec4 kGoColor{0.1f, 0.5f, 0.22f, 1};
inline constexpr engine::vec4 kLinkColor{0.45f, 0.75f, 1, 1};
inline constexpr engine::vec4 kTextColor{1, 1, 1, 1};
inline constexpr engine::vec4 kBackgroundColor{0.05f, 0.07f, 0.12f, 1};

/// Text sizes in canvas units: on a 360 CSS px wide page a canvas unit is a third of a pixel,
/// so the smallest text is 16 px there.
inline constexpr int kCaptionSize = 48;
inline constexpr int kSmallTextSize = 48;
/// A button's least width and height (about 47 CSS px on a 360 px wide page).
inline constexpr float kMinTarget = 140;

/// The game's name as its screens show it.
inline constexpr const char* kGameTitle = "疯狂投篮";

/// A root canvas object called `name`.
engine::GameObject& canvas(engine::Scene& scene, std::string name = "Canvas");

/// The shell screens' backdrop under `canvas`: a "background" over the whole canvas, whatever
/// its aspect, and the game's "title".
void backdrop(engine::Scene& scene, engine::GameObject& canvas);

/// A child of `canvas` spanning it minus the screen's unsafe top and bottom bands: what is
/// anchored to its edges stays clear of a notch or a home bar.
engine::GameObject& safeArea(engine::Scene& scene, engine::GameObject& canvas);

/// A coloured rectangle that takes presses (so nothing behind it does).
engine::GameObject& panel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          engine::vec2 size, engine::vec2 position,
                          engine::vec4 color = kPanelColor);

/// A centred text label that lets presses through.
engine::Text& label(engine::Scene& scene, engine::GameObject& parent, std::string name,
                    std::string text, engine::vec2 size, engine::vec2 position, int fontSize,
                    engine::vec4 color = kTextColor);

/// A rounded button called after `operation` that calls it on `target`, with a caption and the
/// press pop; the game's buttons and the host's sheets share the shape.
engine::GameObject& button(engine::Scene& scene, engine::GameObject& parent,
                           const std::string& operation, std::string caption, engine::vec2 size,
                           engine::vec2 position, engine::GameObject& target,
                           engine::vec4 color = kAcceptColor);

/// An underlined link text called after `operation` that calls it on `target` when pressed.
engine::GameObject& link(engine::Scene& scene, engine::GameObject& parent,
                         const std::string& operation, std::string text, engine::vec2 size,
                         engine::vec2 position, engine::GameObject& target);

}  // namespace scenes::parts
