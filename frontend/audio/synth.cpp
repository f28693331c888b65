/*
 * Builds every clip and the music loop from arithmetic alone, with no recorded audio. A clip name
 * is lower-cased and matched to a kind of sound, and the kind picks a builder. Most builders fill
 * a silent buffer with decaying sines and filtered noise, then hand it to one finishing step that
 * sets the loudness and fades the ends. The music uses a separate circular buffer, so that late
 * notes wrap round to the start. Nothing is shared between calls: noise and filter state is local
 * to each build, so equal arguments give equal samples.
 */
#include "frontend/audio/synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

namespace frontend {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A small deterministic noise source: the same clip bytes every start.
class Noise {
 public:
  // Steps a 64-bit generator whose overflow wraps by design, and keeps the top 24 bits, which a
  // float holds exactly. Dividing by 2^23 gives 0 up to 2, so the result lies in [-1, 1): a kept
  // value of 2^23 gives 0.
  float next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 23) - 1.0f;
  }

 private:
  // Each instance starts here, so two Noise objects in one builder yield the same sequence.
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// State-variable filter; band and high outputs.
struct Filter {
  // Carried from sample to sample, so each noise layer needs its own filter, fed in order from its
  // first sample.
  float low = 0, band = 0;
  float bandpass(float x, float cutoff, float q, float rate) {
    // The cutoff is held to a fifth of the rate, which keeps f below about 1.18. The recursion
    // stays bounded while f*f + 2*f*q is under 4, so at the cap q must stay below about 1.11. Here
    // q is damping: a larger value widens and weakens the band.
    const float f = 2 * std::sin(std::numbers::pi_v<float> * std::min(cutoff, rate * 0.2f) / rate);
    low += f * band;
    const float high = x - low - q * band;
    band += f * high;
    return band;
  }
};

// A clip under construction: layers are added to `samples`, and finish() ends it. Only the layers'
// relative gains matter, since finish() rescales the sum.
struct Clip {
  int rate;
  std::vector<float> samples;
  Clip(int sampleRate, float seconds)
      : rate(sampleRate),
        samples(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate))) {}
  float t(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
  // Adds a decaying sine that slides from f0 to f1, starting at `start` seconds.
  void tone(float start, float f0, float f1, float decay, float gain, float length) {
    // The phase is summed step by step because the pitch moves; sin(2 pi f u) with a changing f
    // would overshoot the intended slide.
    float phase = 0;
    const auto first = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
    // Whatever would run past the clip's end is dropped. switchBlip's second note ends right there
    // (0.06 + 0.08 = 0.14 s), where rounding could go one sample over.
    for (std::size_t k = 0; k < count && first + k < samples.size(); ++k) {
      const float u = t(k);
      const float f = f0 + (f1 - f0) * std::min(1.0f, u / length);
      phase += kTwoPi * f / static_cast<float>(rate);
      // A 4 ms ramp avoids a click at the onset. The end has no ramp, so decay times length should
      // be large when a tone stops inside a clip.
      const float attack = std::min(1.0f, u / 0.004f);
      samples[first + k] += gain * attack * std::exp(-decay * u) * std::sin(phase);
    }
  }
  // Adds a note with a few harmonics (brass-like when bright > 0).
  void note(float start, float freq, float length, float gain, float bright) {
    // The overtones die faster than the fundamental, so the note mellows as it rings. With gain
    // 0.6 and bright 1 the three start at 0.6, 0.3 and 0.18.
    tone(start, freq, freq, 1.5f, gain, length);
    tone(start, freq * 2, freq * 2, 3.0f, gain * 0.5f * bright, length);
    tone(start, freq * 3, freq * 3, 4.0f, gain * 0.3f * bright, length);
  }
  // Scales to `peak` and fades the ends so the clip starts and stops at silence.
  std::vector<float> finish(float peak) {
    float m = 0;
    for (float s : samples) m = std::max(m, std::abs(s));
    // An all-zero clip gets gain 0 instead of a division by zero.
    const float g = m > 0 ? peak / m : 0;
    // Rate / 200 is 5 ms, 220 samples at 44100 Hz. Half the clip's length is the limit, so the two
    // fades never overlap.
    const std::size_t fade = std::min(samples.size() / 2, static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      float env = 1;
      if (i < fade) env = static_cast<float>(i) / static_cast<float>(fade);
      if (samples.size() - 1 - i < fade)
        env = static_cast<float>(samples.size() - 1 - i) / static_cast<float>(fade);
      // The peak was measured before the fades, so a clip whose loudest sample lies in a faded end
      // comes out below `peak`, never above it.
      samples[i] *= g * env;
    }
    // A member is not moved implicitly on return, so the move saves a copy; it also leaves the
    // clip spent, so finish() is called once, last.
    return std::move(samples);
  }
};

/// Band-passed noise whose centre frequency slides from `from` by `slide` Hz a second, under
/// an attack of `attack` seconds and an exponential decay: the sounds of a net.
std::vector<float> noiseSweep(int rate, float seconds, float attack, float decay, float from,
                              float slide, float q, float peak) {
  Clip c(rate, seconds);
  Noise noise;
  Filter filter;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const float u = c.t(i);
    // `attack` must be above zero, as the first sample would otherwise be 0 / 0.
    const float env = std::min(1.0f, u / attack) * std::exp(-decay * u);
    c.samples[i] =
        filter.bandpass(noise.next(), from + slide * u, q, static_cast<float>(rate)) * env;
  }
  return c.finish(peak);
}

std::vector<float> swish(int rate) {
  // The centre climbs from 2500 to 2500 + 5000 * 0.38 = 4400 Hz.
  return noiseSweep(rate, 0.38f, 0.03f, 7, 2500, 5000, 0.6f, 0.55f);
}

std::vector<float> knock(int rate) {
  Clip c(rate, 0.28f);
  c.tone(0, 190, 120, 22, 1.0f, 0.28f);
  c.tone(0, 620, 560, 40, 0.35f, 0.12f);
  Noise noise;
  // Six milliseconds of raw noise give the hit its edge; the two tones carry the body.
  for (std::size_t i = 0; i < c.samples.size() && c.t(i) < 0.006f; ++i)
    c.samples[i] += 0.5f * noise.next();
  return c.finish(0.8f);
}

std::vector<float> glass(int rate) {
  Clip c(rate, 1.1f);
  Noise noise;
  Filter filter;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const float u = c.t(i);
    const float x = noise.next();
    // Subtracting the band around 1500 Hz from the same noise sample leaves what lies above and
    // below it.
    c.samples[i] = (x - filter.bandpass(x, 1500.0f, 1.0f, static_cast<float>(rate))) *
                   std::exp(-9.0f * u) * 0.6f;
  }
  // Tinkles of falling pieces at fixed pseudo-random moments and pitches.
  Noise pick;
  for (int k = 0; k < 14; ++k) {
    // next() * 0.5 + 0.5 maps to 0..1, so starts fall in 0.02..0.47 s and pitches in 2200..6000
    // Hz. The start is drawn before the pitch; swapping the draws changes every tinkle.
    const float start = 0.02f + 0.45f * (pick.next() * 0.5f + 0.5f);
    const float freq = 2200.0f + 3800.0f * (pick.next() * 0.5f + 0.5f);
    c.tone(start, freq, freq * 0.98f, 22, 0.35f, 0.25f);
  }
  return c.finish(0.7f);
}

std::vector<float> bounce(int rate) {
  Clip c(rate, 0.22f);
  c.tone(0, 120, 55, 16, 1.0f, 0.22f);
  Noise noise;
  Filter filter;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    c.samples[i] += 0.6f * filter.bandpass(noise.next(), 300, 1.2f, static_cast<float>(rate)) *
                    std::exp(-45.0f * c.t(i));
  }
  return c.finish(0.85f);
}

std::vector<float> buzzer(int rate) {
  Clip c(rate, 0.95f);
  float p1 = 0, p2 = 0;
  Filter filter;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const float u = c.t(i);
    p1 += kTwoPi * 180.0f / static_cast<float>(rate);
    p2 += kTwoPi * 183.5f / static_cast<float>(rate);
    // Two square waves 3.5 Hz apart drift in and out of step, which makes the buzz throb.
    const float square = (std::sin(p1) > 0 ? 1.0f : -1.0f) + (std::sin(p2) > 0 ? 1.0f : -1.0f);
    // The 0.95 repeats the clip's length, so the last 0.08 s fall to silence. Change both
    // together, or a longer clip turns the envelope negative.
    const float env = std::min(1.0f, u / 0.01f) * std::min(1.0f, (0.95f - u) / 0.08f);
    c.samples[i] = filter.bandpass(square, 900, 0.9f, static_cast<float>(rate)) * env;
  }
  return c.finish(0.6f);
}

std::vector<float> fanfare(int rate) {
  Clip c(rate, 1.0f);
  const float notes[] = {523.25f, 659.25f, 783.99f};
  // Notes start every 0.11 s but last 0.2 s, so they overlap, and the closing pair enters at 0.33
  // s, the next step.
  for (int k = 0; k < 3; ++k) c.note(0.11f * static_cast<float>(k), notes[k], 0.2f, 0.6f, 1.0f);
  c.note(0.33f, 1046.5f, 0.65f, 0.8f, 1.0f);
  c.note(0.33f, 783.99f, 0.65f, 0.4f, 0.6f);
  return c.finish(0.6f);
}

std::vector<float> lastShot(int rate) {
  Clip c(rate, 0.9f);
  Noise noise;
  Filter filter;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const float u = c.t(i);
    // Half a sine over the clip: the noise swells to its loudest at 0.45 s and is gone at 0.9 s.
    const float env = std::sin(std::min(1.0f, u / 0.9f) * std::numbers::pi_v<float>);
    c.samples[i] =
        0.5f * filter.bandpass(noise.next(), 400.0f + 2500.0f * u, 0.5f, static_cast<float>(rate)) *
        env;
  }
  c.tone(0, 300, 1200, 1.2f, 0.5f, 0.7f);
  c.tone(0.7f, 1568, 1568, 6, 0.5f, 0.2f);
  return c.finish(0.6f);
}

std::vector<float> bigScore(int rate) {
  Clip c(rate, 1.3f);
  for (float f : {1046.5f, 1318.5f, 1568.0f}) {
    c.tone(0, f, f, 3.0f, 0.5f, 1.3f);
    c.tone(0, f * 2.76f, f * 2.76f, 9.0f, 0.15f, 0.5f);  // bell partial
  }
  c.tone(0.08f, 2093.0f, 2093.0f, 4.0f, 0.35f, 1.2f);
  return c.finish(0.6f);
}

std::vector<float> click(int rate) {
  Clip c(rate, 0.04f);
  c.tone(0, 2200, 1800, 120, 1.0f, 0.04f);
  return c.finish(0.5f);
}

std::vector<float> switchBlip(int rate) {
  Clip c(rate, 0.14f);
  c.tone(0, 660, 660, 30, 0.8f, 0.07f);
  c.tone(0.06f, 880, 880, 30, 0.8f, 0.08f);
  return c.finish(0.45f);
}

std::vector<float> buy(int rate) {
  Clip c(rate, 0.6f);
  c.tone(0, 1318.5f, 1318.5f, 10, 0.7f, 0.15f);
  c.tone(0.09f, 1760.0f, 1760.0f, 4.5f, 0.8f, 0.5f);
  c.tone(0.09f, 3520.0f, 3520.0f, 9.0f, 0.2f, 0.3f);
  return c.finish(0.55f);
}

std::vector<float> clank(int rate) {
  Clip c(rate, 0.5f);
  // Inharmonic partials of a struck steel ring, the high ones dying first.
  const std::pair<float, float> partials[] = {
      {523.0f, 7.0f}, {1347.0f, 10.0f}, {2263.0f, 14.0f}, {3158.0f, 20.0f}};
  // Each partial sags by half a percent, 523 to about 520.4 Hz, over the whole clip.
  for (const auto& [freq, decay] : partials) c.tone(0, freq, freq * 0.995f, decay, 0.5f, 0.5f);
  Noise noise;
  Filter filter;
  for (std::size_t i = 0; i < c.samples.size() && c.t(i) < 0.02f; ++i)
    c.samples[i] += 0.6f * filter.bandpass(noise.next(), 3000, 0.8f, static_cast<float>(rate));
  return c.finish(0.6f);
}

// Brighter and quicker than the net's every-basket swish: the snap of a clean basket.
std::vector<float> cleanSwish(int rate) {
  // The centre falls from 6500 to 5600 Hz, but the filter's cap applies: at a rate of 8000 it
  // stays at 1600.
  return noiseSweep(rate, 0.3f, 0.008f, 14, 6500, -3000, 0.4f, 0.5f);
}

std::vector<float> tick(int rate) {
  Clip c(rate, 0.07f);
  c.tone(0, 1600, 1500, 70, 1.0f, 0.07f);
  c.tone(0, 3200, 3000, 110, 0.3f, 0.04f);
  return c.finish(0.5f);
}

std::vector<float> levelUp(int rate) {
  Clip c(rate, 0.8f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int k = 0; k < 4; ++k)
    c.note(0.07f * static_cast<float>(k), notes[k], k == 3 ? 0.55f : 0.16f, 0.6f, 0.7f);
  return c.finish(0.55f);
}

// Air rushing past a ball: noise swept up then down, rising and falling in a quarter second.
std::vector<float> whoosh(int rate) {
  Clip c(rate, 0.32f);
  Noise noise;
  Filter filter;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    // Here u is the fraction of the clip, 0 to 1, not seconds; the centre goes from 700 up to 2900
    // Hz and back.
    const float u = c.t(i) / 0.32f;
    const float env = std::sin(u * std::numbers::pi_v<float>) * (1 - 0.5f * u);
    const float centre = 700.0f + 2200.0f * std::sin(u * std::numbers::pi_v<float>);
    c.samples[i] = filter.bandpass(noise.next(), centre, 0.9f, static_cast<float>(rate)) * env;
  }
  return c.finish(0.45f);
}

std::vector<float> neutralTone(int rate) {
  Clip c(rate, 0.15f);
  c.tone(0, 440, 440, 12, 1.0f, 0.15f);
  return c.finish(0.4f);
}

}  // namespace

SoundKind soundFor(std::string_view clipName) {
  std::string name(clipName);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  // Most specific first: "effectScoreofShotSound" mentions a shot but is a score sound.
  static constexpr std::array<std::pair<std::string_view, SoundKind>, 22> kPatterns{{
      {"throw", SoundKind::Whoosh},      {"bigscore", SoundKind::BigScore},
      {"levelup", SoundKind::LevelUp},   {"effectscore", SoundKind::BigScore},
      {"lastshot", SoundKind::LastShot}, {"hitnet", SoundKind::Swish},
      {"swish", SoundKind::CleanSwish},  {"rim", SoundKind::Clank},
      {"tick", SoundKind::Tick},         {"glass", SoundKind::Glass},
      {"break", SoundKind::Glass},       {"board", SoundKind::Knock},
      {"knock", SoundKind::Knock},       {"bounce", SoundKind::Bounce},
      {"gameover", SoundKind::Buzzer},   {"buzzer", SoundKind::Buzzer},
      {"bouns", SoundKind::Fanfare},     {"bonus", SoundKind::Fanfare},
      {"click", SoundKind::Click},       {"switch", SoundKind::Switch},
      {"buy", SoundKind::Buy},           {"net", SoundKind::Swish},
  }};
  // The first match wins, so a new specific pattern goes above any shorter one it contains. Keep
  // the array size equal to the entries: a spare slot would hold an empty pattern, which matches
  // every name.
  for (const auto& [pattern, kind] : kPatterns) {
    if (name.find(pattern) != std::string::npos) return kind;
  }
  return SoundKind::Tone;
}

std::vector<float> synthesize(SoundKind kind, int sampleRate) {
  // Lower rates, zero and negatives included, become 8000, so the builders never divide by zero.
  const int rate = std::max(8000, sampleRate);
  // There is no default case, so compilers can warn when a new kind has no builder; Tone and
  // values outside the enum end at the neutral tone.
  switch (kind) {
    case SoundKind::Swish:
      return swish(rate);
    case SoundKind::Knock:
      return knock(rate);
    case SoundKind::Glass:
      return glass(rate);
    case SoundKind::Bounce:
      return bounce(rate);
    case SoundKind::Buzzer:
      return buzzer(rate);
    case SoundKind::Fanfare:
      return fanfare(rate);
    case SoundKind::LastShot:
      return lastShot(rate);
    case SoundKind::BigScore:
      return bigScore(rate);
    case SoundKind::Click:
      return click(rate);
    case SoundKind::Switch:
      return switchBlip(rate);
    case SoundKind::Buy:
      return buy(rate);
    case SoundKind::Clank:
      return clank(rate);
    case SoundKind::CleanSwish:
      return cleanSwish(rate);
    case SoundKind::Tick:
      return tick(rate);
    case SoundKind::LevelUp:
      return levelUp(rate);
    case SoundKind::Whoosh:
      return whoosh(rate);
    case SoundKind::Tone:
      break;
  }
  return neutralTone(rate);
}

namespace {

/// A loop's samples: what is added past the end rings on from the start.
struct Loop {
  int rate;
  std::vector<float> samples;
  float at(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
  void add(float start, float seconds, const auto& voice) {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    // The buffer must not be empty, because of the modulo. The voice is called once per sample in
    // time order, which a voice with state, such as the noise brush, relies on.
    for (std::size_t k = 0; k < count; ++k) samples[(first + k) % samples.size()] += voice(at(k));
  }
  // A plucked note: a few harmonics under a quick attack and a soft decay.
  void pluck(float start, float freq, float gain, float decay) {
    // A pluck on the last beat starts about 0.54 s before the loop's end, so roughly 0.66 s of it
    // sounds over the start.
    add(start, 1.2f, [=](float u) {
      const float w = kTwoPi * freq * u;
      const float tone = std::sin(w) + 0.3f * std::sin(2 * w) + 0.12f * std::sin(3 * w);
      return gain * std::min(1.0f, u / 0.006f) * std::exp(-decay * u) * tone;
    });
  }
};

float noteHz(int semitonesFromA4) {
  // Twelve semitones double the frequency: 12 gives 880 Hz, and -9 gives about 261.6 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

}  // namespace

std::vector<float> synthesizeMusic(int sampleRate) {
  const int rate = std::max(8000, sampleRate);
  // At 112 beats a minute a beat lasts about 0.536 s, so the 32 beats make a loop of about 17.1 s.
  constexpr float kBeat = 60.0f / 112.0f;
  constexpr int kBars = 8;
  Loop loop{rate, std::vector<float>(
                      static_cast<std::size_t>(kBars * 4 * kBeat * static_cast<float>(rate)))};
  // Two bars each of C, G, A minor and F, as semitones from A4: root, third, fifth.
  constexpr std::array<std::array<int, 3>, 4> kChords{
      {{-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-16, -12, -9}}};
  // The tune over them, one note a beat (a rest is 99).
  constexpr std::array<int, 32> kTune{3, 7, 10, 7, 5, 3,  2,  99, 2,  5, 10, 5, 3, 2, -2, 99,
                                      0, 3, 7,  3, 0, -2, -5, 99, -4, 0, 3,  5, 7, 5, 3,  99};
  Noise noise;
  for (int beat = 0; beat < kBars * 4; ++beat) {
    const float t = static_cast<float>(beat) * kBeat;
    // Eight beats are two bars, so beats 0 to 7 take the first chord and 24 to 31 the last. More
    // bars need more chords and more tune entries.
    const auto& chord = kChords[static_cast<std::size_t>(beat / 8)];
    // Bass on the first and third beats, an octave under the root.
    if (beat % 2 == 0) loop.pluck(t, noteHz(chord[0] - 12), 0.5f, 3.5f);
    // The chord broken in eighths.
    for (int half = 0; half < 2; ++half) {
      // The count of eighths runs on across chords. Sixteen eighths do not divide by three, so the
      // second chord opens on its third (16 % 3 = 1), not its root.
      const int tone = chord[static_cast<std::size_t>((beat * 2 + half) % 3)];
      loop.pluck(t + static_cast<float>(half) * kBeat * 0.5f, noteHz(tone), 0.16f, 6.0f);
    }
    if (const int n = kTune[static_cast<std::size_t>(beat)]; n != 99)
      loop.pluck(t, noteHz(n), 0.3f, 2.8f);
    // A soft kick on the beat and a brush of noise between.
    loop.add(t, 0.15f, [](float u) {
      return 0.45f * std::exp(-28 * u) * std::sin(kTwoPi * (60 + 60 * std::exp(-40 * u)) * u);
    });
    const float brush = t + kBeat * 0.5f;
    // Captured by reference so that each brush continues the noise where the last one stopped.
    loop.add(brush, 0.05f, [&noise](float u) { return 0.08f * std::exp(-90 * u) * noise.next(); });
  }
  float peak = 0;
  for (float v : loop.samples) peak = std::max(peak, std::abs(v));
  // Scaled only after all voices are in, to a peak of 0.3. The ends get no fade, which would put a
  // dip at the seam.
  const float gain = peak > 0 ? 0.3f / peak : 0;
  for (float& v : loop.samples) v *= gain;
  return std::move(loop.samples);
}

}  // namespace frontend
