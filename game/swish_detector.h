#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class RimSound;

/// On the trigger under the ring, beside GoalArea: a ball dropping through it that has not
/// touched the rim during its flight is a clean basket, and swishes.
class SwishDetector : public engine::Component {
 public:
  engine::AudioClip swishSound;
  /// The hoop's rim, which remembers the balls that touched it.
  engine::Handle<RimSound> rim;

  /// Game seconds before a basket in which a rim touch spoils the swish: longer than a shot
  /// takes from the rim to the trigger, shorter than the time between two shots of one ball.
  static constexpr double kFlightSeconds = 2;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
