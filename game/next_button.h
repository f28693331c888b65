#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class GameMgr;

/// A button that starts the next level.
class NextButton : public engine::Component {
 public:
  engine::Handle<GameMgr> gamemanagerscript;

  const engine::OperationTable& operations() const override;
  void start() override;
  /// GameMgr.StartNextLevel.
  void startnext();
};

}  // namespace game
