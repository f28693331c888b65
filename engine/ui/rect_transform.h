#pragma once

#include "engine/core/transform.h"

namespace engine {

/// Canvas-space rectangle in reference pixels (1080 x 1920), origin bottom left.
struct Rect {
  vec2 min{0, 0};
  vec2 max{0, 0};
  bool contains(vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  vec2 size() const { return max - min; }
  vec2 center() const { return (min + max) * 0.5f; }
};

/// A UI object's transform: anchors and pivot in the parent's rectangle, a size, and an
/// anchored position that always agrees with the local position (writing either moves both).
class RectTransform : public Transform {
 public:
  using Transform::Transform;
  RectTransform* asRect() override { return this; }

  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  /// Size added to the anchors' span (the whole size when both anchors coincide).
  vec2 sizeDelta{100, 100};
  /// Leaves out the screen's unsafe top and bottom (App::safeInsets): on a stretched element,
  /// what its children anchor to its edges stays clear of a notch or a home bar.
  bool keepsToSafeArea = false;

  vec2 anchoredPosition() const;
  void setAnchoredPosition(vec2 p);
  /// Width and height in reference pixels.
  vec2 size() const;
  /// Rectangle on the canvas, including the scales up the hierarchy.
  Rect canvasRect() const;

 private:
  struct Frame {
    vec2 pivot;  ///< canvas position of the pivot
    vec2 scale;  ///< accumulated scale
  };
  Frame frame() const;
  /// A root UI object spans the canvas around its centre, whatever its pivot field says.
  vec2 effectivePivot() const;
  vec2 anchorOffset() const;
  const RectTransform* parentRect() const;
  /// The safe area's top and bottom insets in canvas units; zero unless keepsToSafeArea.
  vec2 safeInsets() const;
};

}  // namespace engine
