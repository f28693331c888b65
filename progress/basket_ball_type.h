#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace progress {

/// On a ball of the game scene: shows the model of the skin chosen in the store ("player").
class BasketBallType : public engine::Component {
 public:
  BasketBallType() = default;
  explicit BasketBallType(std::vector<engine::Handle<engine::GameObject>> models)
      : basketballs(std::move(models)) {}

  /// The chosen skin index, read at creation.
  int type = 0;
  /// One ball model per skin, in store order; only the chosen one is active.
  std::vector<engine::Handle<engine::GameObject>> basketballs;

  /// Reads "player" and activates that model, deactivating the others. A stored index with no
  /// model (a damaged store) is logged and shows skin 0. Runs at creation rather than on the
  /// first frame: a pooled ball is activated mid-frame and must not be drawn without a model.
  void awake() override;

  /// Builds the ten skin models ("skin0" .. "skin9", inactive balls of `diameter` metres
  /// painted with the matching skin) under `ball` and attaches the component that switches
  /// them. For ball templates; returns the component.
  static BasketBallType& addTo(engine::GameObject& ball, float diameter);
};

}  // namespace progress
