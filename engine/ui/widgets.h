#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;

/// Root of a UI tree: its rectangle is the whole 1080 x 1920 reference canvas.
class Canvas : public Component {
 public:
  static constexpr vec2 kReferenceSize{1080, 1920};
  int sortOrder = 0;
};

enum class TextAlign { Left, Center, Right };

/// A text label. Every write emits a `text` event.
class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  int fontSize = 48;
  vec4 color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool raycastTarget = false;

 private:
  std::string text_;
};

/// A coloured rectangle (optionally a named picture the frontend knows) with a fill amount.
class Image : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  float fillAmount = 1.0f;  ///< 0..1, left to right
  std::string sprite;       ///< picture name for the frontend; empty: plain rectangle
  bool raycastTarget = true;
};

/// A value kept inside [minValue, maxValue]; the frontend draws it as a bar.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value() const { return value_; }
  void setValue(float v);
  vec4 fillColor{1, 0.6f, 0.1f, 1};

 private:
  float value_ = 0;
};

/// Opacity of a UI subtree; a group that blocks no raycasts lets presses through.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Layout hints of a UI element.
class LayoutElement : public Component {
 public:
  float minHeight = -1;
  float minWidth = -1;
};

/// One operation bound to a button: called by name on the target's components.
struct ButtonBinding {
  Handle<GameObject> target;
  std::string operation;
  std::string text;  ///< argument for operations that take one
};

/// A pressable UI element; a click (press and release over it) calls its bindings in order.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;
  void bind(GameObject& target, std::string operation, std::string text = {});

  void onPointerClick() override;
  /// Pointer state for the frontend's hover and press feedback.
  bool pressed = false;
};

}  // namespace engine
