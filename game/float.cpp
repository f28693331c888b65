/*
 * Sets the object's height each frame from a sine wave around the reference, with a random phase
 * offset per object.
 */
#include "game/float.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace game {

void Float::start() { Phase = app().random().range(0.0f, 1.0f); }

void Float::update() {
  engine::GameObject* reference = oriobject.get();
  if (!reference) return;
  const double t = app().time().time() + Phase;
  engine::vec3 pos = transform().position();
  // Height is the full travel: 0.2 moves 0.1 either way.
  pos.y =
      reference->transform().position().y + static_cast<float>(std::sin(t * Speed)) * Height * 0.5f;
  transform().setPosition(pos);
}

}  // namespace game
