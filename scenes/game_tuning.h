#pragma once

#include <array>

#include "engine/math/math.h"

// Tuning of the "game" scene in one place: level tables, the swipe law, the court's measures
// and the shooting positions. Lengths in metres, the ring of the hoop at the world origin's
// vertical.
namespace scenes::game_tuning {

// Levels: points to gain and whole seconds for each. A player who makes most shots builds
// combos (the k-th basket in a row scores k), so the later targets ask for long series. Set with
// the modelled person (tests/game/playability_stats): about every newcomer passes level 1, four
// in five level 2, and fewer each level after; the far positions join at level 6.
inline constexpr std::array<int, 10> kTargetScore{15, 30, 45, 60, 75, 85, 100, 115, 130, 150};
inline constexpr std::array<int, 10> kTargetTime{45, 45, 45, 45, 45, 50, 50, 50, 55, 60};

/// The swipe law of the shooter: what a player learns by playing. Every flick up to 0.25 s
/// throws at full power, so a hand's spread of swipe times does not change the throw; slower
/// pushes lob softer. Full power carries a ball in hand to the ring from both rings of shooting
/// positions on a high arc, and the aim (a point 12 m out under the release, lifted by
/// offsetY / power) puts the release for it near the ring on the screen: straight at the hoop,
/// a little above it from the near ring, about at it from the far one.
struct ShotTuning {
  float targetZ = 12;
  float shotPowerMin = 5;
  float shotPowerMax = 7.6f;
  float offsetY = 160;
  float shotTimeMin = 0.25f;
  float shotTimeMax = 0.6f;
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
/// The first five levels draw from the first five, all at one distance so that one release
/// height serves them; later levels add the two farther ones, which need their own; the last is
/// the bonus shot's, straight out between the two.
inline constexpr std::array<ShootingPosition, 8> kPoints{{
    {0, 4.3f},
    {-30, 4.3f},
    {30, 4.3f},
    {-55, 4.3f},
    {55, 4.3f},
    {-20, 4.8f},
    {20, 4.8f},
    {0, 4.6f},
}};

// The shooter rig: eyes above the floor, the camera tilted a little up, the ball in hand below
// and in front of the eyes (camera space). The field of view sets how many pixels a degree of
// aim is: 60 degrees leaves a release region some 60 px wide in a 540x960 window.
inline constexpr float kEyeHeight = 1.75f;
inline constexpr float kCameraPitch = -12;  ///< degrees about x; negative looks up
inline constexpr engine::vec3 kBallInHand{0, -0.45f, 1.2f};
inline constexpr float kFieldOfView = 60;

// Where the rig trails the last-shot ball: behind it and below it, near the floor it stands on.
// The picture does not come from there: the rig's LastShotView places the camera meanwhile.
inline constexpr float kFollowDistance = 3.2f;
inline constexpr float kFollowHeight = -1.3f;

}  // namespace scenes::game_tuning
