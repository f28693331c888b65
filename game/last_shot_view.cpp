#include "game/last_shot_view.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/cam_follow.h"
#include "game/goal_board.h"

namespace game {

namespace {

/// `from` turned towards `to` by the share `share` of the angle between them (unit vectors).
engine::vec3 turnTowards(const engine::vec3& from, const engine::vec3& to, float share) {
  const engine::vec3 axis = glm::cross(from, to);
  const float sine = glm::length(axis);
  if (sine < 1e-6f) return from;
  const float angle = std::atan2(sine, glm::dot(from, to));
  return engine::angleAxis(glm::degrees(angle * share), axis / sine) * from;
}

}  // namespace

void LastShotView::start() {
  follow_ = gameObject().getComponent<CamFollow>();
  if (engine::Transform* cam = camera.get()) {
    cameraOffset_ = cam->localPosition();
    cameraTilt_ = cam->localRotation();
  }
}

void LastShotView::lateUpdate() {
  CamFollow* follow = follow_.get();
  engine::Transform* cam = camera.get();
  if (!follow || !cam) return;
  if (engine::Transform* ball = follow->target.get()) {
    if (!following_) beginFollow();
    // The ball where it is drawn, between physics steps: the picture moves with what is seen.
    frameTheShot(*cam, engine::drawnPosition(*ball));
    return;
  }
  if (following_) endFollow(*cam);
  if (returning_) {
    easeBack(*cam);
  } else {
    homePosition_ = transform().position();
    homeRotation_ = transform().rotation();
  }
}

void LastShotView::beginFollow() {
  following_ = true;
  returning_ = false;
  // CamFollow has already moved the rig in this frame: the shot was seen from the camera's
  // playing pose on the rig where it stood in the frame before.
  startPosition_ = homePosition_ + homeRotation_ * cameraOffset_;
  place_ = startPosition_;
  look_ = homeRotation_ * cameraTilt_ * engine::kForward;
  // Away from the ring along the floor; straight back from the camera's heading if the camera
  // stands right under it.
  const engine::Transform* ringAt = ring.get();
  engine::vec3 away = ringAt ? startPosition_ - ringAt->position() : -look_;
  away.y = 0;
  if (glm::length(away) < 1e-3f) away = {-look_.x, 0, -look_.z};
  away_ = glm::length(away) > 1e-6f ? glm::normalize(away) : engine::vec3(0, 0, -1);
  const GoalBoard* b = board.get();
  oldShards_ = b ? b->fragmentd : engine::Handle<engine::Transform>();
}

void LastShotView::frameTheShot(engine::Transform& cam, const engine::vec3& ball) {
  const float dt = app().time().deltaTime();
  const float t = std::clamp(settleSpeed * dt, 0.0f, 1.0f);
  engine::vec3 wanted = look_;
  if (shattered()) {
    place_ += away_ * (shatterDrift * dt);
    const engine::vec3 toBoard = board->transform().position() - place_;
    if (glm::length(toBoard) > 1e-3f) wanted = glm::normalize(toBoard);
  } else {
    place_ = engine::lerp(place_, startPosition_ - away_ * stepIn + engine::kUp * rise, t);
    const engine::Transform* ringAt = ring.get();
    const engine::vec3 toBall = ball - place_;
    if (glm::length(toBall) > 1e-3f) {
      const engine::vec3 ballWay = glm::normalize(toBall);
      wanted = ballWay;
      const engine::vec3 toRing = ringAt ? ringAt->position() - place_ : engine::vec3(0);
      if (glm::length(toRing) > 1e-3f) {
        // Half way between the two, so that both sit as far inside the picture as they can;
        // past the widest span the ring keeps its place and the ball goes.
        const engine::vec3 ringWay = glm::normalize(toRing);
        const float span =
            glm::degrees(std::acos(std::clamp(glm::dot(ringWay, ballWay), -1.f, 1.f)));
        const float share = span > widestSpan ? 0.5f * widestSpan / span : 0.5f;
        wanted = turnTowards(ringWay, ballWay, share);
      }
    }
  }
  look_ = glm::normalize(turnTowards(look_, wanted, t));
  cam.setPosition(place_);
  cam.setRotation(engine::lookRotation(look_));
}

bool LastShotView::shattered() const {
  const GoalBoard* b = board.get();
  if (!b) return false;
  const engine::Transform* shards = b->fragmentd.get();
  return shards && shards != oldShards_.get();
}

void LastShotView::endFollow(engine::Transform& cam) {
  // The rig goes back to where the shot was thrown from; the camera holds its place in the
  // world and eases back onto the rig from there.
  following_ = false;
  returning_ = true;
  const engine::vec3 seenFrom = cam.position();
  const engine::quat seenAlong = cam.rotation();
  transform().setPositionAndRotation(homePosition_, homeRotation_);
  cam.setPositionAndRotation(seenFrom, seenAlong);
}

void LastShotView::easeBack(engine::Transform& cam) {
  const float t = std::clamp(returnSpeed * app().time().deltaTime(), 0.0f, 1.0f);
  cam.setLocalPosition(engine::lerp(cam.localPosition(), cameraOffset_, t));
  cam.setLocalRotation(engine::slerp(cam.localRotation(), cameraTilt_, t));
  // The shooter aims with this camera, so the playing pose is made exact.
  if (glm::length(cam.localPosition() - cameraOffset_) < 1e-3f &&
      std::abs(glm::dot(cam.localRotation(), cameraTilt_)) > 1 - 1e-6f) {
    cam.setLocalPosition(cameraOffset_);
    cam.setLocalRotation(cameraTilt_);
    returning_ = false;
  }
}

}  // namespace game
