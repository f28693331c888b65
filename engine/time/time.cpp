#include "engine/time/time.h"

namespace engine {

void Time::beginFrame(float unscaledDt) {
  unscaledDeltaTime_ = unscaledDt;
  unscaledTime_ += unscaledDt;
  deltaTime_ = unscaledDt * timeScale_;
  time_ += deltaTime_;
  // Exponential smoothing; the first frame seeds it so a steady frame rate reads exactly.
  smoothDeltaTime_ =
      frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
  ++frameCount_;
}

}  // namespace engine
