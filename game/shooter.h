#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class Camera;
class GameObject;
class ObjectPool;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class CamFollow;
class GameMgr;

enum class ShotState { Charging = 0, Ready = 1, DirectionAndPower = 2 };

/// Turns a swipe from the fake ball into a thrown ball: the time from the first movement to the
/// release sets the power, the release point the aim. Lives on the shooter camera.
class Shooter : public engine::Component {
 public:
  engine::Handle<engine::GameObject> FakeBasketBall;
  engine::Handle<engine::Camera> cameraForShooter;
  engine::Handle<engine::Transform> shotPoint;
  float targetZ = 12;
  float shotPowerMin = 3;
  float shotPowerMax = 12;
  float offsetY = 100;
  float shotTimeMin = 0.2f;
  float shotTimeMax = 0.55f;
  float torque = 30;
  /// Power (m/s) of the last throw; 0 while a press is armed.
  float shotPower() const { return shotPower_; }
  /// Unit direction of the last throw.
  engine::vec3 direction() const { return direction_; }
  engine::Handle<engine::GameObject> objBall;
  engine::Handle<engine::Rigidbody> ballRigidbody;
  float startTime = 0;
  engine::vec2 touchPos{0, 0};
  engine::Handle<GameMgr> gamemanagerscript;
  engine::Handle<engine::GameObject> root;
  engine::Handle<CamFollow> rootscript;
  engine::Handle<engine::ObjectPool> poolingSystem;
  ShotState state = ShotState::Charging;

  const engine::OperationTable& operations() const override;
  void start() override;
  void update() override;

  /// Shows the fake ball and makes a press on it possible again (state Ready).
  void showFakeBasketBall();
  /// Hides the fake ball and drops an armed press; the state stays. No release throws while the
  /// ball is hidden.
  void hideFakeBasketBall();
  /// Run 1 s after each release: back to Charging unless the last shot is armed.
  void setStatetoCharging();

  /// Power for a swipe of `seconds`: shotPowerMax at or below shotTimeMin, shotPowerMin at or
  /// above shotTimeMax, linear between.
  float powerFor(float seconds) const;
  /// Where a release at `screen` aims a throw of `power` through `camera`: the point targetZ
  /// in front of it under the release, raised by offsetY / power (softer throws aim higher).
  engine::vec3 aimPoint(const engine::Camera& camera, engine::vec2 screen, float power) const;

 private:
  void chargeBall();
  void checkTrigger();
  void checkShot();
  void throwBall(float elapsed);

  float shotPower_ = 0;
  engine::vec3 direction_{0, 0, 0};
};

}  // namespace game
