#pragma once

#include <string_view>
#include <vector>

namespace frontend {

/// The sounds the desktop can make; clips map to them by name.
enum class SoundKind {
  Swish,
  Knock,
  Glass,
  Bounce,
  Buzzer,
  Fanfare,
  LastShot,
  BigScore,
  Click,
  Switch,
  Buy,
  Clank,       ///< the ball on the rim's steel
  CleanSwish,  ///< a basket through nothing but the net
  Tick,        ///< one of the level's last seconds
  LevelUp,
  Whoosh,  ///< the ball leaving the hand
  Tone
};

/// Picks the sound for a clip name by pattern ("hitnetSound" is a swish, "hitboardSound" a
/// knock, ...); names that match nothing get a short neutral tone.
SoundKind soundFor(std::string_view clipName);

/// Mono samples in [-1, 1] at `sampleRate`, the same every call; they start and end at
/// silence so no clip clicks.
std::vector<float> synthesize(SoundKind kind, int sampleRate);

/// A light music loop at `sampleRate`, the same every call, whose end runs on into its start
/// without a seam (notes sounding at the end ring on into the start).
std::vector<float> synthesizeMusic(int sampleRate);

}  // namespace frontend
