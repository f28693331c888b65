/*
 * Pins down how clip names become sounds and how sound events reach the mixer. A name is mapped to
 * a SoundKind, the kind is synthesised into float samples at a given rate, and SoundPlayer turns
 * events carrying such names into mixer voices. The synthesis tests measure the samples
 * themselves: length, level, ends and repeatability. The player tests look only at counts and
 * shared buffers, so they need no audio device.
 */
#include "frontend/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/audio/mixer.h"
#include "frontend/audio/sound_player.h"

namespace frontend {
namespace {

TEST(Synth, ClipNamesPickTheirSound) {
  // Besides the plain names, the table holds an upper-case spelling, so matching must ignore case,
  // and a name without a sound of its own, which falls back to Tone.
  const std::pair<const char*, SoundKind> cases[] = {
      {"hitnetSound", SoundKind::Swish},
      {"hitboardSound", SoundKind::Knock},
      {"glassbreakSound", SoundKind::Glass},
      {"bouncedSound", SoundKind::Bounce},
      {"gameoverSound", SoundKind::Buzzer},
      {"bounsSound", SoundKind::Fanfare},
      {"lastshotSound", SoundKind::LastShot},
      {"bigscoreSound", SoundKind::BigScore},
      {"effectScoreofShotSound", SoundKind::BigScore},
      {"clickSound", SoundKind::Click},
      {"switchSound", SoundKind::Switch},
      {"buySound", SoundKind::Buy},
      {"rimSound", SoundKind::Clank},
      {"swishSound", SoundKind::CleanSwish},
      {"tickSound", SoundKind::Tick},
      {"levelupSound", SoundKind::LevelUp},
      {"throwSound", SoundKind::Whoosh},
      {"HITNETSOUND", SoundKind::Swish},
      {"somethingElse", SoundKind::Tone},
      {"", SoundKind::Tone},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(soundFor(name), kind) << name;
}

TEST(Synth, EverySoundIsAudibleBoundedAndClickFree) {
  // Tone must stay the last enumerator: a kind added after it would escape this test.
  for (int k = 0; k <= static_cast<int>(SoundKind::Tone); ++k) {
    const auto kind = static_cast<SoundKind>(k);
    const std::vector<float> s = synthesize(kind, Mixer::kSampleRate);
    // Also keeps the division by size and the front() and back() calls below away from an empty
    // vector.
    ASSERT_GT(s.size(), 1000u) << k;
    double energy = 0;
    for (float x : s) {
      ASSERT_TRUE(std::isfinite(x)) << k;
      ASSERT_LE(std::abs(x), 1.0f) << k;
      energy += x * x;
    }
    // Root mean square level: a clip of 10000 samples needs a summed energy above 1, as sqrt(1 /
    // 10000) is 0.01.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.01)
        << "sound " << k << " is silent";
    // A clip that starts or stops away from zero makes the output jump, which is heard as a click.
    EXPECT_NEAR(s.front(), 0, 1e-3f) << k;
    EXPECT_NEAR(s.back(), 0, 1e-3f) << k;
    // Exact equality, so noise in a sound must come out the same on each call.
    EXPECT_EQ(s, synthesize(kind, Mixer::kSampleRate))
        << "sound " << k << " differs between starts";
  }
}

TEST(Synth, LengthsSuitTheirUse) {
  const auto seconds = [](SoundKind k) {
    // At this rate the 0.1 s limit for Click means fewer than 4410 samples.
    return static_cast<double>(synthesize(k, 44100).size()) / 44100.0;
  };
  EXPECT_LT(seconds(SoundKind::Click), 0.1);   // a button must not lag behind the finger
  EXPECT_LT(seconds(SoundKind::Bounce), 0.4);  // a bouncing ball repeats it quickly
  EXPECT_LT(seconds(SoundKind::Tick), 0.2);    // one a second, clear of the next
  EXPECT_GT(seconds(SoundKind::Glass), 0.6);   // shards keep falling
  EXPECT_GT(seconds(SoundKind::Buzzer), 0.5);
  EXPECT_LT(seconds(SoundKind::Whoosh), 0.5);  // over while the ball is still rising
}

TEST(Synth, TheMusicIsAQuietSeamlessLoop) {
  const std::vector<float> m = synthesizeMusic(Mixer::kSampleRate);
  const double seconds = static_cast<double>(m.size()) / Mixer::kSampleRate;
  EXPECT_GT(seconds, 8.0);
  EXPECT_LT(seconds, 30.0);
  float peak = 0;
  float largestStep = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    ASSERT_TRUE(std::isfinite(m[i]));
    peak = std::max(peak, std::abs(m[i]));
    if (i > 0) largestStep = std::max(largestStep, std::abs(m[i] - m[i - 1]));
  }
  EXPECT_LE(peak, 0.35f) << "under the game's sounds";
  EXPECT_GT(peak, 0.1f);
  // Running on from the end into the start is no bigger a step than inside the loop.
  EXPECT_LE(std::abs(m.front() - m.back()), largestStep);
  EXPECT_EQ(m, synthesizeMusic(Mixer::kSampleRate));
}

TEST(SoundPlayer, PlaysSoundEventsThroughTheMixer) {
  Mixer mixer;  // never opened: voices are still mixed on demand
  SoundPlayer player(&mixer);
  player.onEvent(0, 1, "sound", {{"clip", "hitnetSound"}});
  player.onEvent(0, 1, "sound", {{"clip", "bouncedSound"}, {"volume", 0.5}});
  player.onEvent(0, 1, "text", {{"clip", "hitnetSound"}});  // not a sound
  // The first event has no volume and still counts; the third has a valid clip but the wrong event
  // kind.
  EXPECT_EQ(player.played(), 2u);
  EXPECT_EQ(mixer.voiceCount(), 2u);
}

TEST(SoundPlayer, IgnoresMalformedSoundEvents) {
  Mixer mixer;
  SoundPlayer player(&mixer);
  // The last two values are not objects; indexing them by key makes nlohmann::json throw, so they
  // must be ruled out before the clip is read.
  for (const nlohmann::json& fields :
       {nlohmann::json::object(), nlohmann::json{{"clip", 3}}, nlohmann::json{{"clip", ""}},
        nlohmann::json::array(), nlohmann::json("hitnetSound")}) {
    player.onEvent(0, 1, "sound", fields);
  }
  EXPECT_EQ(player.played(), 0u);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(SoundPlayer, ClipsOfOneSoundShareTheirSamples) {
  SoundPlayer player(nullptr);
  player.preloadKnownClips();
  // Compares addresses, not contents: two equal copies would fail.
  EXPECT_EQ(player.clip("hitnetSound").get(), player.clip("netSound").get());
  EXPECT_NE(player.clip("hitnetSound").get(), player.clip("hitboardSound").get());
  EXPECT_FALSE(player.clip("neverHeardOf")->empty()) << "unknown names still make a sound";
}

}  // namespace
}  // namespace frontend
