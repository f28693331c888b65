#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "app/sim/bot.h"
#include "engine/events/events.h"
#include "engine/math/math.h"

namespace engine {
class App;
}

namespace sim {

/// How practised the modelled person is. Every skill has the same hand (the scatter below);
/// skills differ in how far off their first idea of a good swipe is, in the flick they like and
/// in how quickly they react and learn.
struct HumanSkill {
  const char* name;
  float preferredSeconds;   ///< the swipe time this person flicks with when unsure
  float firstGuessPixels;   ///< s.d. of the first misjudgement of where to let go (at 960 px)
  float firstGuessSeconds;  ///< s.d. of the first misjudgement of the swipe time
  float learning;           ///< share of a miss's error corrected before the next swipe
  float reactionSeconds;    ///< mean time from seeing the ball ready to starting the swipe
  float reactionSpread;     ///< its s.d.
};

/// "newcomer", "casual" or "practised"; none for another name.
std::optional<HumanSkill> humanSkillNamed(std::string_view name);

/// A person playing the game scene through the pointer, as the runner's other player.
///
/// The model, per swipe:
/// - Reaction: once the ball is back in hand and the court has stopped sliding past, the person
///   waits a reaction time (normal, the skill's mean and s.d., at least 0.15 s).
/// - Intent: a swipe time (the skill's preferred flick plus the person's current duration
///   bias) and a release point (where a practised eye would let go for that swipe time, the
///   runner's planner, plus the person's current release bias).
/// - Hand: the swipe time actually made scatters around the intent with s.d. 40 ms, the release
///   point with s.d. 12 px per axis in a 960 px tall window (scaled with the window's height).
///   The finger moves in a straight line from the ball to the release point.
/// - Adaptation: after a miss the person has seen the arc and corrects a share (`learning`) of
///   what was wrong with the swipe actually made: the release's distance from where that swipe
///   time needed it, and a swipe too slow for a full-power throw. A basket changes
///   nothing. The release bias has a part the person carries everywhere and a part for each
///   spot on the court they recognise (each drawn from the skill's first misjudgement the
///   first time, half of its variance each); a correction goes to both, half each. The
///   duration bias is drawn once per game.
/// - Offers: the continue and the bonus retry offers are declined (the person does not watch
///   videos), after a reaction time; at game over the person stops.
/// Shots are heard: a basket is a net sound before the ball has come down.
class HumanPlayer : public engine::EventSink {
 public:
  static constexpr float kDurationScatter = 0.040f;  ///< s.d. of the swipe time, seconds
  static constexpr float kReleaseScatter = 12;       ///< s.d. per axis at 960 px, pixels
  static constexpr float kReferenceHeight = 960;

  HumanPlayer(engine::App& app, const HumanSkill& skill, std::uint64_t seed);
  ~HumanPlayer() override;
  HumanPlayer(const HumanPlayer&) = delete;
  HumanPlayer& operator=(const HumanPlayer&) = delete;

  /// Called by the runner at the start of each frame, before App::frame.
  void beforeFrame();

  int shotsThrown() const { return thrown_; }
  int baskets() const { return baskets_; }
  /// True once the game-over menu is up: the person has stopped playing.
  bool stopped() const { return phase_ == Phase::Stopped; }

  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;

 private:
  enum class Phase { Waiting, Reacting, Swiping, Confirming, Watching, Stopped };

  bool handleOffers();
  bool ballReady();
  void startSwipe();
  void learnFromMiss();
  float normal(float mean, float sd);
  float timeScale() const;
  int reactionFrames();

  engine::App& app_;
  HumanSkill skill_;
  Bot eye_;  ///< the planner: where a practised player would let go
  std::mt19937_64 random_;
  float pixelScale_;

  /// The spot the rig stands on, in decimetres along the floor.
  std::pair<int, int> spot() const;
  engine::vec2& spotBias();

  engine::vec2 releaseBias_{0, 0};  ///< the part carried everywhere
  std::map<std::pair<int, int>, engine::vec2> spotBias_;
  float durationBias_ = 0;

  Phase phase_ = Phase::Waiting;
  int countdown_ = 0;  ///< frames left in the current wait
  int frame_ = 0;
  int swipeFrames_ = 0;
  engine::vec2 press_{0, 0};
  engine::vec2 release_{0, 0};
  engine::vec2 path_{0, 0};              ///< release minus press, the finger's straight line
  std::optional<Bot::ShotPlan> needed_;  ///< the scoring swipe for the time actually made
  std::optional<engine::vec2> lastRing_;
  int steadyFrames_ = 0;
  int netsHeard_ = 0;
  int netsAtRelease_ = 0;
  int thrown_ = 0;
  int baskets_ = 0;
  int tapFrames_ = 0;
};

}  // namespace sim
