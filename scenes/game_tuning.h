#pragma once

#include <array>

#include "engine/math/math.h"

// Tuning of the "game" scene in one place: level tables, the swipe law, the court's measures
// and the shooting positions. Lengths in metres, the ring of the hoop at the world origin's
// vertical.
namespace scenes::game_tuning {

// Levels: points to gain and whole seconds for each. A player who makes most shots builds
// combos (the k-th basket in a row scores k), so the later targets ask for long series.
inline constexpr std::array<int, 10> kTargetScore{15, 30, 45, 60, 75, 85, 100, 115, 130, 150};
inline constexpr std::array<int, 10> kTargetTime{45, 45, 45, 45, 45, 50, 50, 50, 55, 60};

/// The swipe law of the shooter: what a player learns by playing.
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

// The hoop: a regulation rim 3.05 m high and 0.23 m in radius, centred on the world's y axis;
// the board's face 0.38 m behind the ring's centre (+z), the court's baseline 1.575 m behind.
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
inline constexpr int kBallsInPool = 6;
inline constexpr int kFireBallsInPool = 2;

/// A shooting position: its bearing from the hoop (degrees, 0 straight out in front, positive
/// to the shooter's right) and its distance from the ring's centre along the floor.
struct ShootingPosition {
  float bearing;
  float distance;
};
/// The first five levels draw from the first five; later levels add the two far ones; the last
/// is the bonus shot's, straight out at three-point range.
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

// The shooter rig: eyes above the floor, the camera tilted up, the ball in hand below and in
// front of the eyes (camera space). The swipe law aims 12 m out in front of the camera and lifts
// soft throws a lot, so the view is tilted up and wide enough that every position's scoring
// swipe ends on the screen.
inline constexpr float kEyeHeight = 1.75f;
inline constexpr float kCameraPitch = -12;  ///< degrees about x; negative looks up
inline constexpr engine::vec3 kBallInHand{0, -0.45f, 1.2f};
inline constexpr float kFieldOfView = 60;

// The follow camera of the last shot, and the offset of the rig it moves.
inline constexpr float kFollowDistance = 3.2f;
inline constexpr float kFollowHeight = -1.3f;

}  // namespace scenes::game_tuning
