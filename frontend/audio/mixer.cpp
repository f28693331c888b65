/*
 * Sums one looping music voice and a list of one-shot voices into a mono float buffer. The main
 * thread changes the voices and the master volume under Lock, while SDL's audio thread enters
 * through callback() with the same device lock already held. mix() takes no lock itself, and with
 * no device open the same code runs unlocked.
 */
#include "frontend/audio/mixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace frontend {

// Holds SDL's device lock while the audio thread may run; nothing to lock without a device.
class Mixer::Lock {
 public:
  explicit Lock(std::uint32_t device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Lock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  std::uint32_t device_;
};

// Closing the device ends the callbacks before the voices they read are destroyed.
Mixer::~Mixer() {
  if (device_) SDL_CloseAudioDevice(device_);
}

bool Mixer::open(std::string& error) {
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Mixer::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No change flags: SDL converts to whatever the device really takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    return false;
  }
  // SDL opens a device paused, so without this call the callback would not run.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Mixer::play(Samples clip, float volume, float pitch) {
  if (!clip || clip->empty()) return;
  Lock lock(device_);
  // Voices are appended and finished ones removed in order, so the front is the oldest.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(
      {std::move(clip), 0, std::clamp(volume, 0.0f, 2.0f), std::clamp(pitch, 0.25f, 4.0f)});
}

void Mixer::setMusic(Samples music, float volume) {
  Lock lock(device_);
  if (!music || music->empty()) {
    music_ = {};
    return;
  }
  // The pitch stays 1, so music takes the straight copy path in addVoice() and wraps without
  // skipping a sample.
  music_ = {std::move(music), 0, std::clamp(volume, 0.0f, 2.0f), 1};
}

bool Mixer::musicPlaying() const {
  Lock lock(device_);
  return music_.clip != nullptr;
}

void Mixer::setPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool Mixer::paused() const {
  return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED;
}

void Mixer::stopAll() {
  Lock lock(device_);
  voices_.clear();
  music_ = {};
}

void Mixer::addVoice(Voice& v, float* out, std::size_t frames, bool loops) {
  const std::vector<float>& s = *v.clip;
  const double size = static_cast<double>(s.size());
  if (v.pitch == 1) {
    // Unpitched: straight copies, the common case.
    auto at = static_cast<std::size_t>(v.position);
    for (std::size_t i = 0; i < frames; ++i) {
      if (at >= s.size()) {
        if (!loops) break;
        at = 0;
      }
      out[i] += s[at++] * v.volume;
    }
    // A one-shot that has played its last sample ends with position equal to the clip's size,
    // which is what mix() tests to drop it.
    v.position = static_cast<double>(at);
    return;
  }
  for (std::size_t i = 0; i < frames; ++i) {
    // Interpolation reads s[k + 1], so a pitched voice must stop before the last sample. Four
    // samples at pitch 2 are read at 0 and 2; position 4 is past the limit of 3, and the voice is
    // marked finished.
    if (v.position >= size - 1) {
      if (!loops) {
        v.position = size;
        break;
      }
      v.position -= size - 1;
    }
    const auto k = static_cast<std::size_t>(v.position);
    const auto f = static_cast<float>(v.position - static_cast<double>(k));
    // At position 2.25 this gives three quarters of s[2] plus one quarter of s[3].
    out[i] += (s[k] + (s[k + 1] - s[k]) * f) * v.volume;
    v.position += v.pitch;
  }
}

// The buffer is cleared first because the voices add to it. The master volume comes after the
// limiter, so it scales the level without changing how strongly loud sums are bent.
void Mixer::mix(float* out, int frames) {
  const auto n = static_cast<std::size_t>(std::max(0, frames));
  std::fill(out, out + n, 0.0f);
  if (music_.clip) addVoice(music_, out, n, true);
  for (Voice& v : voices_) addVoice(v, out, n, false);
  std::erase_if(voices_,
                [](const Voice& v) { return v.position >= static_cast<double>(v.clip->size()); });
  // Soft limit: several loud clips at once bend instead of wrapping around.
  for (std::size_t i = 0; i < n; ++i) out[i] = std::tanh(out[i] * 0.9f) * master_;
}

void Mixer::setMasterVolume(float volume) {
  Lock lock(device_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
  Lock lock(device_);
  return master_;
}

std::size_t Mixer::voiceCount() const {
  Lock lock(device_);
  return voices_.size();
}

void Mixer::callback(void* self, std::uint8_t* stream, int bytes) {
  // SDL holds the device lock around this call; its buffer is malloc-aligned float storage.
  static_cast<Mixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                 bytes / static_cast<int>(sizeof(float)));
}

}  // namespace frontend
