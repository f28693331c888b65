#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

/// A text label. Every write emits a `text` event.
class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  /// How many times the text has been written (the same text again counts too).
  int writes() const { return writes_; }
  int fontSize = 48;
  vec4 color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool raycastTarget = false;

 private:
  std::string text_;
  int writes_ = 0;
};

}  // namespace engine
