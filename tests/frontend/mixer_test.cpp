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

TEST(Mixer, ThePlayersVolumeScalesEverythingMixedMusicToo) {
  Mixer mixer;
  mixer.setMusic(constant(0.4f, 4), 0.5f);
  mixer.play(constant(0.2f, 8), 1.0f);
  const float full = std::tanh(0.9f * (0.2f + 0.4f * 0.5f));
  const struct {
    float asked;
    float kept;
  } cases[] = {{0.6f, 0.6f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
  for (const auto& c : cases) {
    mixer.setMasterVolume(c.asked);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), c.kept) << c.asked;
    std::vector<float> out(1);
    mixer.mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], full * c.kept) << c.asked;
  }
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

TEST(Mixer, APitchedVoicePlaysFasterOrSlowerBetweenItsSamples) {
  auto ramp = std::make_shared<std::vector<float>>();
  for (int i = 0; i < 9; ++i) ramp->push_back(0.01f * static_cast<float>(i));
  struct Case {
    float pitch;
    std::vector<float> heard;  ///< before the soft limit
    std::size_t frames;        ///< until the voice ends
  };
  const Case cases[] = {
      {2.0f, {0, 0.02f, 0.04f, 0.06f}, 4},
      {0.5f, {0, 0.005f, 0.01f, 0.015f}, 16},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    mixer.play(ramp, 1.0f, c.pitch);
    std::vector<float> out(32);
    mixer.mix(out.data(), 32);
    for (std::size_t i = 0; i < c.heard.size(); ++i)
      EXPECT_NEAR(out[i], std::tanh(0.9f * c.heard[i]), 1e-6f) << c.pitch << " sample " << i;
    EXPECT_NE(out[c.frames - 1], 0.0f) << c.pitch;
    EXPECT_EQ(out[c.frames + 1], 0.0f) << c.pitch << ": it has ended";
    EXPECT_EQ(mixer.voiceCount(), 0u);
  }
}

TEST(Mixer, TheMusicLoopsUnderTheClipsUntilStopped) {
  Mixer mixer;
  auto loop = std::make_shared<std::vector<float>>(std::vector<float>{0.1f, 0.2f, 0.3f});
  mixer.setMusic(loop, 0.5f);
  mixer.play(constant(0.1f, 2), 1.0f);
  std::vector<float> out(7);
  mixer.mix(out.data(), 7);
  const float expected[] = {0.05f + 0.1f, 0.1f + 0.1f, 0.15f, 0.05f, 0.1f, 0.15f, 0.05f};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], std::tanh(0.9f * expected[i])) << i;
  EXPECT_TRUE(mixer.musicPlaying());
  EXPECT_EQ(mixer.voiceCount(), 0u) << "the music is not a voice that ends";
  mixer.stopAll();
  EXPECT_FALSE(mixer.musicPlaying()) << "the sound switch silences the music too";
  mixer.setMusic(loop);
  mixer.setMusic(nullptr);
  mixer.mix(out.data(), 7);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

}  // namespace
}  // namespace frontend
