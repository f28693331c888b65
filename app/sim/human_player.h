#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/events/events.h"
#include "engine/math/math.h"

namespace engine {
class App;
class Camera;
class GameObject;
}  // namespace engine

namespace sim {

/// How practised the modelled person is: how widely their strokes spread and how far they nudge
/// their aim after a miss. Nobody knows the swipe law: every skill learns only from what the
/// screen shows.
struct HumanSkill {
  const char* name;
  float shortestFraction;  ///< releases spread uniformly over this share of the way to the hoop
  float longestFraction;   ///< ... up to this share, around where the person means to let go
  float quickestSeconds;   ///< swipe times spread uniformly from this
  float slowestSeconds;    ///< ... to this
  float directionSpread;   ///< s.d. of the stroke's direction off the line to the hoop, degrees
  float bow;               ///< largest sideways bow of the stroke, share of its length
  float fractionStep;      ///< how far a long or short miss moves the intended release
  float sidewaysStep;      ///< degrees a miss to one side turns the intended stroke
  float reactionSeconds;   ///< mean time from seeing the ball ready to starting the swipe
  float reactionSpread;    ///< its s.d.
};

/// "newcomer", "casual" or "practised"; none for another name.
std::optional<HumanSkill> humanSkillNamed(std::string_view name);

/// A person playing the game scene through the pointer, as the runner's other player. It knows
/// only what the screen shows and the speakers play:
/// - Sight: the ball in hand and the ring where they are drawn (projected through the camera),
///   the thrown ball's flight on the screen (nearer or farther than the ring by how it is drawn
///   in front of or behind it), the score label.
/// - Hearing: the rim's clank and the board's knock.
///
/// Per swipe:
/// - Reaction: once the ball is back in hand and the court has stopped sliding past, a reaction
///   time (normal, the skill's mean and s.d., at least 0.15 s); then the finger rests on the
///   ball for a moment before it moves.
/// - Stroke: from where the ball shows toward where the ring shows, turned by the intended
///   sideways turn plus a normal scatter, released at a share of the way drawn uniformly around
///   the intended share (the skill's spread); the path bows sideways (a random bow up to the
///   skill's largest), speeds up along the way, and takes a swipe time drawn uniformly from the
///   skill's range. The finger's positions are reported 120 times a second, as a phone's touch
///   screen does, and reach the game's input at the frame in which they happen.
/// - Correction after a miss, coarse: a ball that came down in front of the ring (short)
///   moves the intended share one step farther, one that came down behind it or off the board
///   (long) one step nearer; a ball wide of the ring on the screen turns the stroke one step
///   the other way. A miss off the rim nudges half a step. A basket changes nothing, and so
///   does a miss not seen come down. The person starts out taking a release farther along to
///   throw farther; three misses in a row on the same side turn that belief round.
/// - Offers: the continue and the bonus retry offers are declined (the person does not watch
///   videos), after a reaction time; at game over the person stops.
class HumanPlayer : public engine::EventSink {
 public:
  /// How a missed ball looked, by where it came down against the ring on the screen.
  struct Miss {
    int depth = 0;     ///< -1 short (in front of the ring), +1 long (behind it, or off the board)
    int sideways = 0;  ///< -1 left of the ring, +1 right of it
    bool rim = false;  ///< the rim was heard
  };

  HumanPlayer(engine::App& app, const HumanSkill& skill, std::uint64_t seed);
  ~HumanPlayer() override;
  HumanPlayer(const HumanPlayer&) = delete;
  HumanPlayer& operator=(const HumanPlayer&) = delete;

  /// Called by the runner at the start of each frame, before App::frame.
  void beforeFrame();

  int shotsThrown() const { return thrown_; }
  int baskets() const { return baskets_; }
  /// Baskets and misses in throwing order (true a basket), as the person saw them.
  const std::vector<bool>& outcomes() const { return outcomes_; }
  /// True once the game-over menu is up: the person has stopped playing.
  bool stopped() const { return phase_ == Phase::Stopped; }

  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;

 private:
  enum class Phase { Waiting, Reacting, Swiping, Watching, Stopped };

  /// What the screen shows of the shooting side this frame.
  struct Sight {
    std::optional<engine::vec2> ball;  ///< the ball in hand, on the screen, while it shows
    engine::vec2 ring{0, 0};           ///< the ring's centre, on the screen
    float ringHalfWidth = 0;           ///< half the ring's width on the screen
    float ringDepth = 0;               ///< how far the ring is drawn in front of the eye
  };
  std::optional<Sight> look() const;

  /// A finger event at a time since the stroke began.
  struct Touch {
    float at;
    char kind;  ///< 'p' press, 'm' move, 'r' release
    engine::vec2 position;
  };

  bool handleOffers();
  bool ballReady(const Sight& sight);
  void startStroke(engine::vec2 ball, const Sight& sight);
  void feedTouches();
  void watch();
  void judge();
  std::string scoreShown() const;
  float normal(float mean, float sd);
  float uniform(float lo, float hi);
  int reactionFrames();

  engine::App& app_;
  HumanSkill skill_;
  std::mt19937_64 random_;

  float intendedFraction_;
  float intendedTurn_ = 0;   ///< degrees, positive turns the stroke to the right
  int fartherIsLonger_ = 1;  ///< what the person believes a release farther along does: +1 longer
  int lastDepth_ = 0;
  int sameDepthInARow_ = 0;

  Phase phase_ = Phase::Waiting;
  int countdown_ = 0;  ///< frames left in the current wait
  int tapFrames_ = 0;
  std::optional<engine::vec2> lastRing_;
  int steadyFrames_ = 0;

  std::deque<Touch> touches_;  ///< the stroke's events not yet fed
  float strokeClock_ = 0;      ///< seconds since the stroke began
  engine::vec2 pressedAt_{0, 0};

  // Watching the throw.
  std::vector<engine::Handle<engine::GameObject>> ballsBefore_;
  engine::Handle<engine::GameObject> thrownBall_;
  int watchedFrames_ = 0;
  std::string scoreAtRelease_;
  std::optional<engine::vec2> lastBallOnScreen_;
  bool wasAboveRing_ = false;
  std::optional<Miss> sawMiss_;
  bool heardRim_ = false;
  bool heardBoard_ = false;

  int thrown_ = 0;
  int baskets_ = 0;
  std::vector<bool> outcomes_;
};

}  // namespace sim
