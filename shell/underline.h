#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace shell {

/// Underlines the text label it sits on: at its first frame it lays a copy of the label over it
/// whose text is a line of underscores as long as each line of the label's text.
class Underline : public engine::Component {
 public:
  void start() override;

  /// Every character but a line feed becomes "__" (characters, not bytes, of UTF-8 text).
  static std::string underscores(std::string_view text);
};

}  // namespace shell
