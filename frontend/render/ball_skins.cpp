/*
 * Keeps the ball's looks in one constant table and hands them out by reference, either whole or a
 * row at a time with a fallback for bad indexes.
 */
#include "frontend/render/ball_skins.h"

namespace frontend {

const std::array<BallSkin, engine::kBallSkinCount>& ballSkins() {
  // A row's position is its skin index, so moving rows changes what an index paints. With fewer
  // rows than engine::kBallSkinCount the rest would be zero-filled: black and Classic.
  static const std::array<BallSkin, engine::kBallSkinCount> skins{{
      {{0.93f, 0.42f, 0.10f}, {0.08f, 0.05f, 0.04f}, SkinPattern::Classic, 0.0f},  // leather orange
      {{0.12f, 0.32f, 0.85f}, {0.95f, 0.95f, 0.95f}, SkinPattern::Classic, 0.0f},  // royal blue
      {{0.85f, 0.12f, 0.06f}, {1.00f, 0.80f, 0.10f}, SkinPattern::Bands, 0.0f},    // flame bands
      {{0.10f, 0.62f, 0.30f}, {1.00f, 0.90f, 0.20f}, SkinPattern::Classic, 0.0f},  // court green
      {{0.45f, 0.15f, 0.65f}, {1.00f, 0.78f, 0.20f}, SkinPattern::Halves, 0.1f},  // purple and gold
      {{0.07f, 0.07f, 0.08f}, {0.95f, 0.75f, 0.25f}, SkinPattern::Classic, 0.3f},  // black gold
      {{0.98f, 0.45f, 0.70f}, {1.00f, 1.00f, 1.00f}, SkinPattern::Dots, 0.0f},     // pink dots
      {{0.90f, 0.90f, 0.90f}, {0.10f, 0.10f, 0.10f}, SkinPattern::Rainbow, 0.0f},  // rainbow
      {{0.75f, 0.77f, 0.80f}, {0.20f, 0.22f, 0.25f}, SkinPattern::Classic, 0.9f},  // chrome
      {{0.05f, 0.08f, 0.25f}, {0.70f, 0.85f, 1.00f}, SkinPattern::Dots, 0.2f},     // night sky
  }};
  return skins;
}

const BallSkin& ballSkin(int index) {
  const auto& skins = ballSkins();
  // Negatives are tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(skins.size())) return skins[0];
  return skins[static_cast<std::size_t>(index)];
}

}  // namespace frontend
