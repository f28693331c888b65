#pragma once

// The court and the shots that the bare-Bullet peer and the physics layer both play, as plain
// numbers so that the peer needs nothing of the engine. The layout is the game's: floor, glass
// board, a rim of 12 small spheres, the basket's trigger under it.
namespace court_shots {

struct Vec {
  float x, y, z;
};

inline constexpr float kStep = 0.02f;

inline constexpr Vec kFloorHalf{15, 0.5f, 15};
inline constexpr Vec kFloorCenter{0, -0.5f, 0};
inline constexpr float kFloorFriction = 0.6f;
inline constexpr float kFloorRollingFriction = 0.1f;

inline constexpr Vec kBoardHalf{0.9f, 0.525f, 0.025f};
inline constexpr Vec kBoardCenter{0, 3.2f, 1.6f};

inline constexpr int kRimSpheres = 12;
inline constexpr float kRimRadius = 0.23f;  // of the ring, to the tube's centre
inline constexpr float kRimTube = 0.0092f;
inline constexpr Vec kRimCenter{0, 3.05f, 1.1f};

inline constexpr Vec kGateHalf{0.15f, 0.05f, 0.15f};
inline constexpr Vec kGateCenter{0, 2.9f, 1.1f};

inline constexpr float kBallRadius = 0.12f;
inline constexpr float kBallMass = 0.6f;
inline constexpr float kBallRestitution = 0.8f;
inline constexpr float kBallFriction = 0.5f;
inline constexpr float kBallAngularDamping = 0.05f;
// Other colliders keep the engine's defaults.
inline constexpr float kRestitution = 1.0f;
inline constexpr float kFriction = 0.5f;

/// Centre of rim sphere `i`, in world space.
Vec rimSphere(int i);

struct Play {
  const char* name;
  int shotEvery;    ///< steps between two shots
  int lifeSteps;    ///< a ball leaves play this many steps after its shot
  int ballsInPool;  ///< enough that a ball is always free for the next shot
};

/// A game's pace (a shot every 1.2 s, a ball in play for 5 s) and forty balls in play at once.
inline constexpr Play kGame{"game", 60, 250, 5};
inline constexpr Play kForty{"forty", 5, 200, 40};

/// The play named `name`, or null.
const Play* playNamed(const char* name);

struct Shot {
  Vec from;
  Vec velocity;
};

/// Shot `n`: from five spots at the free-throw distance, swishes, rim and board bounces.
Shot shot(int n);

}  // namespace court_shots
