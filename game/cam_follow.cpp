#include "game/cam_follow.h"

#include "engine/app/app.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

void CamFollow::lateUpdate() {
  engine::Transform* followed = target.get();
  if (!followed) return;
  const float dt = app().time().deltaTime();
  engine::Transform& self = transform();
  // The target as drawn, between physics steps: trailing its stepped pose would shake the
  // picture against the ball on every step.
  const engine::vec3 targetPos = engine::drawnPosition(*followed);

  // lerpAngle takes the short way across the 0/360 seam.
  const float heading =
      engine::lerpAngle(self.eulerAngles().y, followed->eulerAngles().y, rotationDamping * dt);
  const float y = engine::lerp(self.position().y, targetPos.y + height, heightDamping * dt);

  engine::vec3 pos =
      targetPos - engine::angleAxis(heading, engine::kUp) * engine::kForward * distance;
  pos.y = y;
  self.setPosition(pos);
  self.lookAt(targetPos);
}

}  // namespace game
