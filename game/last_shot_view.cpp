#include "game/last_shot_view.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/cam_follow.h"
#include "game/game_mgr.h"

namespace game {

void LastShotView::start() {
  follow_ = gameObject().getComponent<CamFollow>();
  if (engine::GameObject* gm = app().find("GameManager")) gm_ = gm->getComponent<GameMgr>();
  if (engine::Transform* cam = camera.get()) cameraTilt_ = cam->localRotation();
}

void LastShotView::lateUpdate() {
  CamFollow* follow = follow_.get();
  engine::Transform* cam = camera.get();
  if (!follow || !cam) return;
  engine::Transform& rig = transform();
  if (engine::Transform* ball = follow->target.get()) {
    // Home stays the pose of the frame before the follow began: CamFollow runs first and has
    // already moved the rig in this one.
    following_ = true;
    returning_ = false;
    cam->lookAt(engine::drawnPosition(*ball));
    return;
  }
  if (following_) {
    following_ = false;
    returning_ = true;
  }
  if (!returning_) {
    homePosition_ = rig.position();
    homeRotation_ = rig.rotation();
    return;
  }
  const float t = std::clamp(returnSpeed * app().time().deltaTime(), 0.0f, 1.0f);
  cam->setLocalRotation(engine::slerp(cam->localRotation(), cameraTilt_, t));
  const GameMgr* gm = gm_.get();
  if (gm && gm->islastshot) {
    rig.setPosition(engine::lerp(rig.position(), homePosition_, t));
    rig.setRotation(engine::slerp(rig.rotation(), homeRotation_, t));
  } else if (std::abs(glm::dot(cam->localRotation(), cameraTilt_)) > 1 - 1e-6f) {
    // GameMgr steers the rig again; the shooter aims with this camera, so the tilt is exact.
    cam->setLocalRotation(cameraTilt_);
    returning_ = false;
  }
}

}  // namespace game
