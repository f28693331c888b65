#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace frontend {

/// How a particle is drawn.
enum class ParticleShape : std::uint8_t { Glow, Star, Ring, Flake };

struct Particle {
  engine::vec3 position{0, 0, 0};
  engine::vec3 velocity{0, 0, 0};
  engine::vec4 color{1, 1, 1, 1};
  float age = 0;
  float life = 1;
  float startSize = 0.1f;
  float endSize = 0.1f;
  float gravity = 0;  ///< m/s² along y
  float drag = 0;     ///< 1/s
  ParticleShape shape = ParticleShape::Glow;
  bool additive = true;

  float size() const { return startSize + (endSize - startSize) * (age / life); }
  /// Opacity: full for the first half of life, then fading out.
  float fade() const;
};

/// What one ParticleSystem looks like this frame.
struct EmitterInput {
  std::int32_t id = 0;      ///< the particle system's instance number
  std::string_view effect;  ///< look name (engine::effects)
  engine::vec3 position{0, 0, 0};
  engine::vec4 color{1, 1, 1, 1};
  double startedAt = -1;  ///< game time of the last play(), -1: never
  bool emitting = true;
};

/// Simulates the particles of every particle system the renderer sees, from game time, so
/// slow motion slows them and a fixed frame time gives the same picture every run. Bursts
/// spawn on each new play(); continuous looks spawn while their emitter is switched on.
class ParticleSimulator {
 public:
  explicit ParticleSimulator(std::uint64_t seed = 7) : seed_(seed) {}

  /// Starts a frame at game time `now`; emitters not passed to update() before the next
  /// beginFrame() are forgotten with their particles.
  void beginFrame(double now);
  void update(const EmitterInput& emitter);
  /// Drops the state of emitters not updated this frame.
  void endFrame();

  /// Every live particle, grouped by emitter.
  template <class F>
  void forEachParticle(F&& f) const {
    for (const auto& [id, e] : emitters_) {
      for (const Particle& p : e.particles) f(p);
    }
  }
  std::size_t particleCount() const;
  /// Whether `effect` is a continuous look (spawns while emitting, not on play()).
  static bool isContinuous(std::string_view effect);

 private:
  struct Emitter {
    std::vector<Particle> particles;
    double lastStart = -1;
    double lastTime = 0;
    float spawnDebt = 0;
    std::uint64_t rng = 0;
    std::uint64_t frame = 0;
  };
  void burst(Emitter& e, const EmitterInput& in);
  void spawn(Emitter& e, const EmitterInput& in, int count);
  /// Moves particles from index `first` on forward by `dt` seconds in fixed small steps.
  static void advance(std::vector<Particle>& particles, std::size_t first, float dt);

  std::map<std::int32_t, Emitter> emitters_;  // ordered: the same draw order every run
  std::uint64_t seed_;
  std::uint64_t frame_ = 0;
  double now_ = 0;
};

}  // namespace frontend
