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
/// one game, carried from level to level; passing level k takes the first k level targets of
/// game_tuning.h plus, with luck, a bonus shot of 10 per level. Skin k costs about that, so each
/// skin is the reward for getting one level further in a game: the first within a game or two,
/// the last (nine levels, around 480) for a good player after a week of practice. The best
/// resets every Monday; owned skins stay. Skins 1 to 3 are also given for 10, 20 and 30 videos.
inline constexpr std::array<int, kSkinCount> kPrices{0, 20, 50, 90, 130, 180, 240, 310, 390, 480};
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
