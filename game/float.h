#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

/// Bobs its object up and down around the height of `oriobject`.
class Float : public engine::Component {
 public:
  engine::Handle<engine::GameObject> oriobject;
  float Phase = 0;
  float Height = 0.2f;
  int Speed = 5;

  void start() override;
  void update() override;
};

}  // namespace game
