#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class Transform;
}

namespace game {

/// Tumbles its object about two axes at once, `speed` degrees per second.
class RotateSelf : public engine::Component {
 public:
  float speed = 0;
  engine::Handle<engine::Transform> _trs;
  engine::vec3 org_rotate{0, 0, 0};
  bool CouldRotate = true;

  const engine::OperationTable& operations() const override;
  void start() override;
  void update() override;

  /// Starts or stops the tumble; a stop tilts the object to a random 60..119 degrees about z.
  void setRotateStatus(bool rotate);
  /// By name with the text "true"/"false" (or "1"/"0"); anything else is logged and ignored.
  void setRotateStatusText(const std::string& text);
};

}  // namespace game
