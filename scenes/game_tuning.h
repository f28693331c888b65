#pragma once

#include <array>

#include "engine/math/math.h"

// Tuning of the "game" scene in one place: level tables, the swipe law, the court's measures
// and the shooting positions. Lengths in metres, the ring of the hoop at the world origin's
// vertical.
namespace scenes::game_tuning {

// Levels: points to gain and whole seconds for each. The k-th basket in a row scores k, so the
// points of a level grow with the length of its series far more than with the share of baskets.
// Measured through the pointer with people's flicks (let go 0.3-1.1 of the way to the hoop,
// 0.08-0.35 s, 3 degrees off the line, bowed; about 0.55 s to react), 100 seeded 45 s levels:
// a hand that scores 92 % makes 75 points or more in nine levels of ten (median 171); a
// sloppier one (0.2-1.3 of the way, 6 degrees, 74 %) 30 or more (median 48); one at 57 % a
// median of 26; a slow, careful hand whose every series breaks (a basket each 3.5 s) about 20.
// The first target lets nearly every newcomer and most sloppy or slow hands through; each later
// one asks for a longer series.
inline constexpr std::array<int, 10> kTargetScore{20, 40, 60, 80, 100, 120, 140, 160, 185, 210};
inline constexpr std::array<int, 10> kTargetTime{45, 45, 45, 45, 45, 50, 50, 50, 55, 60};

/// The swipe law of the shooter: what a player learns by playing. Every flick up to 0.4 s throws
/// at full power, so a hand's spread of swipe times (0.1 s to a third of a second) does not change
/// the throw; slower pushes lob softer and fall short.
///
/// The aim is a point far out under the release (targetZ), lifted a long way (offsetY / power):
/// the throw's direction then turns only about a third of a degree for each degree the release
/// moves up the screen, so the whole stroke from the ball toward the hoop's image, let go a third
/// of the way there or a little past the hoop, throws between 53 and 60 degrees. Full power is the
/// speed whose highest reach from the ball in hand is just past the ring from the shooting
/// positions' distance (kPoints): over that span of angles the ball comes down within a few
/// centimetres of the same place, through the ring or in off the front of the rim, and what
/// decides the shot is its direction left and right.
struct ShotTuning {
  float targetZ = 37.5f;
  float shotPowerMin = 5;
  float shotPowerMax = 7.12f;
  float offsetY = 337;
  float shotTimeMin = 0.4f;
  float shotTimeMax = 0.8f;
  float torque = 30;
};
inline constexpr ShotTuning kShot{};

// The hoop: a rim 3.05 m high and a little wider than a regulation one (0.24 m in radius, for a
// ball of 0.24 m), centred on the world's y axis; the board's face 0.15 m behind the ring (+z),
// the court's baseline 1.575 m behind its centre.
inline constexpr engine::vec3 kRingCentre{0, 3.05f, 0};
inline constexpr float kRingRadius = 0.24f;
inline constexpr float kBoardFaceZ = 0.39f;
inline constexpr engine::vec3 kBoardSize{1.83f, 1.07f, 0.05f};
inline constexpr float kBoardBottom = 2.90f;
inline constexpr float kBaselineZ = 1.575f;
inline constexpr float kNetLength = 0.42f;

// Balls.
inline constexpr float kBallDiameter = 0.24f;
inline constexpr float kBallMass = 0.6f;
inline constexpr float kBallRestitution = 0.8f;
/// Seconds a thrown ball stays in play. Its job ends once it has left the ring and bounced: by
/// then it rolls along the floor, which does not slow it, out behind the shooter or into a far
/// corner. About one ball in twelve is still in view when it goes, far off and small (one in
/// eighteen at ten seconds); longer lives only kept more balls rolling for the solver to carry.
inline constexpr float kBallLifeTime = 5;
inline constexpr int kBallsInPool = 6;
inline constexpr int kFireBallsInPool = 2;

/// A shooting position: its bearing from the hoop (degrees, 0 straight out in front, positive
/// to the shooter's right) and its distance from the ring's centre along the floor.
struct ShootingPosition {
  float bearing;
  float distance;
};
/// The first five levels draw from the first five, all at one distance so that they look alike
/// from the rig and one stroke serves them all; later levels add the two a step farther, where
/// the ball comes down a few centimetres shorter and a stroke let go short of a third of the way
/// falls off the front of the rim; the last is the bonus shot's, straight out at the same step.
/// Full power makes the distance: a step farther than these, even the steepest arc that reaches
/// the ring comes in flatter than 42 degrees and skims the rim.
inline constexpr std::array<ShootingPosition, 8> kPoints{{
    {0, 4.47f},
    {-30, 4.47f},
    {30, 4.47f},
    {-55, 4.47f},
    {55, 4.47f},
    {-20, 4.55f},
    {20, 4.55f},
    {0, 4.55f},
}};

// The shooter rig: eyes above the floor, the camera tilted up so that the hoop shows about the
// middle of the picture, the ball in hand below and in front of the eyes (camera space), a
// quarter of the way up the picture and some 260 px below the hoop in a 540x960 window: the
// stroke a person makes toward the hoop is a thumb's flick, not a swipe across the screen.
inline constexpr float kEyeHeight = 1.75f;
inline constexpr float kCameraPitch = -15;  ///< degrees about x; negative looks up
inline constexpr engine::vec3 kBallInHand{0, -0.32f, 1.1f};
inline constexpr float kFieldOfView = 60;

// Where the rig trails the last-shot ball: behind it and below it, near the floor it stands on.
// The picture does not come from there: the rig's LastShotView places the camera meanwhile.
inline constexpr float kFollowDistance = 3.2f;
inline constexpr float kFollowHeight = -1.3f;

}  // namespace scenes::game_tuning
