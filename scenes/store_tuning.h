#pragma once

#include <algorithm>
#include <array>

#include "engine/math/math.h"
#include "engine/render/renderer.h"

// Tuning of the ball-skin store in the "start" scene: what each skin costs and how the carousel
// is laid out.
namespace scenes::store_tuning {

inline constexpr int kSkinCount = engine::kBallSkinCount;

/// Weekly best that unlocks each skin (skin 0 is free). The weekly best is the running score of
/// one game, carried over from level to level, and a good player gains 20 to 60 points a level:
/// the first skins come within a game or two of the first levels, the middle ones need a run
/// of about five levels, and the last one a long run of eight to ten that a player who keeps
/// at it works up to within the week (the best resets every Monday; owned skins stay). Skins 1
/// to 3 are also given for 10, 20 and 30 watched videos.
inline constexpr std::array<int, kSkinCount> kPrices{0, 30, 60, 100, 150, 200, 260, 330, 410, 500};
static_assert(std::is_sorted(kPrices.begin(), kPrices.end()) && kPrices[0] == 0,
              "prices rise from a free first skin");

/// Where the shown model rests (x = 0; the carousel moves it to x = -1.5 and +1.5 and back).
inline constexpr engine::vec3 kModelPosition{0, 0.45f, 0};
/// Ball model diameter, metres: large enough to show the skin's pattern.
inline constexpr float kModelDiameter = 1.3f;
/// The models tumble slowly so the whole skin shows, degrees per second.
inline constexpr float kModelSpinSpeed = 30;
/// The store camera, looking along +z at the models: at 5 m the carousel's x = +/-1.5 lies
/// just inside the edges of a 9:16 portrait screen.
inline constexpr engine::vec3 kCameraPosition{0, 0, -5};

}  // namespace scenes::store_tuning
