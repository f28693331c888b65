#pragma once

#include <deque>
#include <optional>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class App;
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class Shooter;
}

namespace sim {

/// The runner's perfect player, for tests and scripted shots: it swipes from the fake ball
/// through the pointer, as a frontend feeds it, but it knows more than a person can see: it
/// asks the shooter how a swipe's time and release make the throw, and flies the ball in its
/// head the way the physics step does.
class Bot {
 public:
  /// One swipe the bot has worked out.
  struct ShotPlan {
    int swipeFrames = 0;         ///< frames from the first movement to the release
    float swipeSeconds = 0;      ///< the swipe time those frames make (game time)
    float power = 0;             ///< the throw's speed that swipe time gives, m/s
    float entryAngle = 0;        ///< degrees below the horizontal at which the ball meets the ring
    float flightTime = 0;        ///< seconds of game time from the release to the ring
    engine::vec2 press{0, 0};    ///< where the fake ball shows on screen
    engine::vec2 release{0, 0};  ///< where to let go
  };

  explicit Bot(engine::App& app);

  /// Queues one shot: a scoring one, or with `miss` one aimed well clear of the basket. The bot
  /// waits for the fake ball (30 s at most, then logs an error and drops the shot).
  void requestShot(bool miss);
  /// With autoplay on, the bot shoots whenever the fake ball is ready and nothing is queued.
  void setAutoplay(bool on) { autoplay_ = on; }
  /// Called by the runner at the start of each frame, before App::frame: queues this frame's
  /// press, move or release into the app's input.
  void beforeFrame();

  /// What the bot would throw from what it sees now; none when the fake ball is not shown or no
  /// swipe reaches the target.
  std::optional<ShotPlan> plan(bool miss) const;
  /// The scoring release for a swipe of exactly `frames` frames from what the bot sees now;
  /// none when the fake ball is not shown or that swipe cannot reach the ring on screen.
  std::optional<ShotPlan> planSwipe(int frames) const;
  /// Shots the bot has seen leave the hand.
  int shotsThrown() const { return thrown_; }
  /// True while nothing is queued and no swipe is under way.
  bool idle() const { return requests_.empty() && phase_ == Phase::Waiting; }

 private:
  enum class Phase { Waiting, Swiping, Confirming };

  /// What the player sees of the shooter's side this frame.
  struct View {
    engine::Camera* camera = nullptr;
    const game::Shooter* shooter = nullptr;  ///< the swipe law
    engine::vec3 ball{0, 0, 0};              ///< the fake ball's centre (the launch point)
    engine::vec3 ring{0, 0, 0};              ///< the ring's centre
    bool ballShown = false;
  };

  std::optional<View> look() const;
  bool ready(const View& view);
  /// The best swipe for a basket or a miss; with `frames` only a swipe of that many frames.
  std::optional<ShotPlan> planFor(const View& view, bool miss, std::optional<int> frames) const;
  /// The swipe that lands the ball on `target`; for a basket only steep enough entries.
  std::optional<ShotPlan> planAt(const View& view, engine::vec3 target, bool miss,
                                 std::optional<int> frames) const;
  void startSwipe(const ShotPlan& plan, bool miss);
  void finishShot(bool thrown);

  engine::App& app_;
  std::deque<bool> requests_;  ///< queued shots, true for a miss
  bool autoplay_ = false;

  Phase phase_ = Phase::Waiting;
  ShotPlan current_;
  bool currentMiss_ = false;
  bool currentRequested_ = false;
  int frame_ = 0;        ///< frames since the press
  int waited_ = 0;       ///< frames spent waiting for the ball with a shot queued
  int attempts_ = 0;     ///< swipes that threw nothing, for the current shot
  int watchFrames_ = 0;  ///< frames left watching the last ball fly
  std::optional<engine::vec2> lastRingOnScreen_;
  int steadyFrames_ = 0;
  int thrown_ = 0;
};

}  // namespace sim
