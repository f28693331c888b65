#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace game {

class GameMgr;

/// Marks a level's last seconds: while the timer runs with kSeconds or less left, the time
/// label turns `warningColor` and each whole second passed ticks. On "GameManager".
class LastSecondsCue : public engine::Component {
 public:
  engine::Handle<GameMgr> gamemanagerscript;  ///< found on the first frame
  engine::AudioClip tickSound;
  engine::vec4 warningColor{1, 0.25f, 0.2f, 1};

  static constexpr int kSeconds = 5;

  void start() override;
  void update() override;

 private:
  engine::vec4 normalColor_{1, 1, 1, 1};
  float previous_ = 0;
};

}  // namespace game
