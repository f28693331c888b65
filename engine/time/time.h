#pragma once

#include <cstdint>

namespace engine {

/// The clock of one app. Game time advances by the scaled frame time; waits and delayed calls
/// count game time.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  /// Game time in seconds; inside the physics phase, the time of the step being run.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  /// Scaled frame time (the fixed step inside the physics phase).
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  /// How far game time has gone from the last physics step towards the next, 0..1: where a
  /// picture sits between the poses of the last two steps.
  float stepFraction() const {
    const double f = (time_ - fixedTime_) / kFixedDeltaTime;
    return f < 0 ? 0.0f : f > 1 ? 1.0f : static_cast<float>(f);
  }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  float timeScale() const { return timeScale_; }
  int targetFrameRate() const { return targetFrameRate_; }
  std::int64_t frameCount() const { return frameCount_; }

  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  friend class App;
  // Through App::setTimeScale, which reports the change.
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void beginFrame(float unscaledDt);

  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float smoothDeltaTime_ = 0;
  float timeScale_ = 1;
  int targetFrameRate_ = -1;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
