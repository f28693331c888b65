#pragma once

#include <array>

#include "engine/math/math.h"
#include "engine/render/renderer.h"

namespace frontend {

/// How the ball shader paints the surface between the seams.
enum class SkinPattern { Classic = 0, Bands = 1, Halves = 2, Dots = 3, Rainbow = 4 };

struct BallSkin {
  engine::vec3 base;
  engine::vec3 seam;
  SkinPattern pattern;
  float metallic;
};

/// The ten skins, by engine::Material::skin; an index out of range paints skin 0.
const std::array<BallSkin, engine::kBallSkinCount>& ballSkins();
const BallSkin& ballSkin(int index);

}  // namespace frontend
