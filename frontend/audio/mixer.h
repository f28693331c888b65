#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace frontend {

using Samples = std::shared_ptr<const std::vector<float>>;

/// Mixes one-shot clips (mono floats) to the SDL audio device. Voices are added on the main
/// thread and mixed on SDL's audio thread under SDL's device lock.
class Mixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr std::size_t kMaxVoices = 16;

  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Opens the default output device (needs SDL's audio subsystem); false with `error` set
  /// when there is none. A closed mixer still mixes when mix() is called directly.
  bool open(std::string& error);
  bool isOpen() const { return device_ != 0; }

  /// Starts a clip at `volume` (clamped to 0..2) and `pitch` (its playing speed, clamped to
  /// 0.25..4); the oldest voice gives way beyond kMaxVoices.
  void play(Samples clip, float volume, float pitch = 1);
  /// Loops `music` under the clips at `volume` from its start; null stops it.
  void setMusic(Samples music, float volume = 1);
  bool musicPlaying() const;
  /// Holds the device still (the voices wait where they are) or lets it play on.
  void setPaused(bool paused);
  bool paused() const;
  /// Scales everything mixed from now on (the player's volume), clamped to 0..1.
  void setMasterVolume(float volume);
  float masterVolume() const;
  /// Ends every voice at once (the music too).
  void stopAll();
  /// Adds the voices into `out` (mono, `frames` samples, overwritten), advancing them.
  void mix(float* out, int frames);
  std::size_t voiceCount() const;

 private:
  struct Voice {
    Samples clip;
    double position = 0;  ///< in the clip's samples; a pitched voice steps by its pitch
    float volume = 1;
    float pitch = 1;
  };
  /// Adds `frames` of `v` into `out`, advancing it; a looping voice wraps around.
  static void addVoice(Voice& v, float* out, std::size_t frames, bool loops);
  class Lock;
  static void callback(void* self, std::uint8_t* stream, int bytes);

  std::vector<Voice> voices_;
  Voice music_;
  float master_ = 1;
  std::uint32_t device_ = 0;
};

}  // namespace frontend
