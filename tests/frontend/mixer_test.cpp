#include "frontend/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace frontend {
namespace {

Samples constant(float value, std::size_t n) {
  return std::make_shared<const std::vector<float>>(n, value);
}

TEST(Mixer, AddsVoicesScaledByVolumeUnderASoftLimit) {
  Mixer mixer;
  mixer.play(constant(0.2f, 8), 1.0f);
  mixer.play(constant(0.3f, 4), 0.5f);
  std::vector<float> out(8, 99.0f);
  mixer.mix(out.data(), 8);
  EXPECT_FLOAT_EQ(out[0], std::tanh(0.9f * (0.2f + 0.15f)));
  EXPECT_FLOAT_EQ(out[5], std::tanh(0.9f * 0.2f)) << "the shorter clip has ended";
  EXPECT_EQ(mixer.voiceCount(), 0u) << "finished voices are dropped";
  mixer.mix(out.data(), 8);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "silence once everything has played";
}

TEST(Mixer, LoudPilesBendInsteadOfClipping) {
  Mixer mixer;
  for (int i = 0; i < 10; ++i) mixer.play(constant(1.0f, 4), 2.0f);
  std::vector<float> out(4);
  mixer.mix(out.data(), 4);
  EXPECT_LE(out[0], 1.0f);
  EXPECT_GT(out[0], 0.99f);
}

TEST(Mixer, ContinuesAVoiceAcrossCallbacks) {
  Mixer mixer;
  auto ramp = std::make_shared<std::vector<float>>();
  for (int i = 0; i < 6; ++i) ramp->push_back(0.1f * static_cast<float>(i));
  mixer.play(ramp, 1.0f);
  std::vector<float> out(4);
  mixer.mix(out.data(), 4);
  mixer.mix(out.data(), 4);
  EXPECT_FLOAT_EQ(out[0], std::tanh(0.9f * 0.4f));
  EXPECT_FLOAT_EQ(out[2], 0.0f);
}

TEST(Mixer, TheOldestVoiceGivesWayWhenAllAreBusy) {
  Mixer mixer;
  mixer.play(constant(0.5f, 100), 1.0f);  // the oldest: long and loud
  for (std::size_t i = 1; i < Mixer::kMaxVoices; ++i) mixer.play(constant(0.0f, 100), 1.0f);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  mixer.play(constant(0.0f, 100), 1.0f);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  std::vector<float> out(1);
  mixer.mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "the loud oldest voice was dropped";
}

TEST(Mixer, IgnoresEmptyClipsAndClampsVolume) {
  Mixer mixer;
  mixer.play(nullptr, 1.0f);
  mixer.play(constant(0.5f, 0), 1.0f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  mixer.play(constant(0.5f, 1), -3.0f);
  std::vector<float> out(1);
  mixer.mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

}  // namespace
}  // namespace frontend
