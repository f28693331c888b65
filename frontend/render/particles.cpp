/*
 * Simulates the particles of each emitter on the CPU, from a table of looks chosen by effect name.
 * A frame runs beginFrame(), then update() for every emitter still present, then endFrame(), which
 * drops the emitters that were not updated. Within update() the living particles move first, then
 * a new play adds a burst or a continuous look adds its share for the elapsed time, and the
 * expired ones are removed last. Each emitter has its own random state, so its particles do not
 * depend on how many others are running.
 */
#include "frontend/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace frontend {

using engine::vec3;
using engine::vec4;

namespace {

// The looks below fill these fields by position, so inserting or reordering a field here means
// changing every one of them. A look with a rate above 0 is continuous and skips its burst.
struct Look {
  int burst = 0;   ///< particles per play()
  float rate = 0;  ///< particles per second while emitting (continuous looks)
  float speedMin = 1, speedMax = 2;
  float lifeMin = 0.5f, lifeMax = 1;
  float sizeMin = 0.05f, sizeMax = 0.1f;
  float endScale = 0.5f;  ///< end size / start size
  float gravity = -4;     ///< m/s², along y
  float drag = 1;         ///< 1/s
  float upward = 0.5f;    ///< bias of the launch direction towards +y
  ParticleShape shape = ParticleShape::Glow;
  bool additive = true;
  bool tintByEmitter = true;
  vec4 colorA{1, 1, 1, 1};
  vec4 colorB{1, 1, 1, 1};
};

const Look kStars{26,
                  0,
                  1.5f,
                  3.2f,
                  0.7f,
                  1.1f,
                  0.10f,
                  0.18f,
                  0.4f,
                  -3,
                  1.5f,
                  0.6f,
                  ParticleShape::Star,
                  true,
                  true,
                  {1, 1, 1, 1},
                  {1, 1, 1, 1}};
const Look kBigHit{44,
                   0,
                   3.0f,
                   5.5f,
                   0.5f,
                   0.9f,
                   0.06f,
                   0.10f,
                   0.3f,
                   -5,
                   2.0f,
                   0.4f,
                   ParticleShape::Glow,
                   true,
                   true,
                   {1, 1, 0.8f, 1},
                   {1, 0.7f, 0.2f, 1}};
// The one continuous look: nothing at play(), 70 particles a second while emitting. Its gravity is
// positive, so the flames speed up as they rise.
const Look kFire{0,
                 70,
                 0.2f,
                 0.6f,
                 0.35f,
                 0.6f,
                 0.22f,
                 0.30f,
                 0.2f,
                 1.5f,
                 1.0f,
                 1.0f,
                 ParticleShape::Glow,
                 true,
                 false,
                 {1, 0.6f, 0.12f, 0.9f},
                 {1, 0.22f, 0.05f, 0.8f}};
const Look kGlass{30,
                  0,
                  1.0f,
                  3.0f,
                  0.6f,
                  1.2f,
                  0.04f,
                  0.08f,
                  0.6f,
                  -6,
                  0.8f,
                  0.3f,
                  ParticleShape::Flake,
                  true,
                  false,
                  {0.8f, 0.95f, 1, 1},
                  {1, 1, 1, 1}};
const Look kConfetti{60,
                     0,
                     2.0f,
                     4.0f,
                     1.2f,
                     2.0f,
                     0.06f,
                     0.10f,
                     1.0f,
                     -2.5f,
                     2.0f,
                     0.8f,
                     ParticleShape::Flake,
                     false,
                     false,
                     {1, 0.3f, 0.3f, 1},
                     {0.3f, 0.5f, 1, 1}};
const Look kSparks{24,
                   0,
                   1.0f,
                   2.5f,
                   0.4f,
                   0.8f,
                   0.05f,
                   0.09f,
                   0.4f,
                   -4,
                   1.0f,
                   0.4f,
                   ParticleShape::Glow,
                   true,
                   true,
                   {1, 1, 1, 1},
                   {1, 1, 1, 1}};

const Look& lookOf(std::string_view effect) {
  if (effect == engine::effects::kStars) return kStars;
  if (effect == engine::effects::kBigHit) return kBigHit;
  if (effect == engine::effects::kFire) return kFire;
  if (effect == engine::effects::kGlass) return kGlass;
  if (effect == engine::effects::kConfetti) return kConfetti;
  return kSparks;
}

std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so u stays in [0, 1) and cannot round up to 1.
float uniform(std::uint64_t& state, float lo, float hi) {
  const float u = static_cast<float>(splitmix(state) >> 40) / static_cast<float>(1ull << 24);
  return lo + (hi - lo) * u;
}

// A uniform height z with a uniform angle covers the sphere evenly. `upward` then folds the lower
// half up and adds a lift: with 0.6, a y of -0.5 becomes 0.3 - 0.2 = 0.1, then 0.4 before
// normalizing.
vec3 randomDirection(std::uint64_t& state, float upward) {
  const float z = uniform(state, -1, 1);
  const float phi = uniform(state, 0, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  vec3 d{r * std::cos(phi), z, r * std::sin(phi)};
  d.y = std::abs(d.y) * upward + d.y * (1 - upward);
  return glm::normalize(d + vec3(0, upward * 0.5f, 0));
}

// Fully saturated colour for a hue in 0 to 1: 0 gives red, 1/3 green, 2/3 blue.
vec4 hueColor(float h) {
  const vec3 k =
      glm::clamp(glm::abs(glm::mod(vec3(h * 6) + vec3(0, 4, 2), 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
  return {k, 1};
}

// Longest integration step. A 0.04 s frame runs as two full steps and a shorter third, so paths
// change little with the frame rate.
constexpr float kMaxStep = 1.0f / 60.0f;
// After a longer pause an emitter catches up by this many seconds only, which also limits fire to
// about 35 new particles at once.
constexpr double kMaxFrameGap = 0.5;

}  // namespace

// Full strength for the first half of life, then linear to 0: at three quarters it is 0.5. A ring
// still waiting, with a negative age, also gives 1.
float Particle::fade() const {
  const float t = age / life;
  return t < 0.5f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.5f) * 2.0f);
}

bool ParticleSimulator::isContinuous(std::string_view effect) { return lookOf(effect).rate > 0; }

void ParticleSimulator::beginFrame(double now) {
  now_ = now;
  ++frame_;
}

void ParticleSimulator::update(const EmitterInput& in) {
  auto [it, created] = emitters_.try_emplace(in.id);
  Emitter& e = it->second;
  if (created) {
    // The same seed and id repeat the same random sequence.
    e.rng =
        seed_ ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(in.id)) * 0x100000001B3ull);
    e.lastTime = now_;
  }
  // A clock that steps backwards gives 0 rather than a negative step.
  const float dt = static_cast<float>(std::clamp(now_ - e.lastTime, 0.0, kMaxFrameGap));
  e.lastTime = now_;
  e.frame = frame_;

  // This comes before any spawning, so new particles are not moved by a frame they did not live
  // through.
  advance(e.particles, 0, dt);
  const Look& look = lookOf(in.effect);
  // Each start time fires once, since update() sees the same value frame after frame. A negative
  // time means no play.
  if (in.startedAt >= 0 && in.startedAt != e.lastStart) {
    e.lastStart = in.startedAt;
    const auto age = static_cast<float>(std::max(0.0, now_ - in.startedAt));
    // A play long before the simulator first saw the emitter has already burnt out.
    if (look.rate <= 0 && age < look.lifeMax) {
      const std::size_t first = e.particles.size();
      burst(e, in);
      // The burst began at play(), which may lie between two frames.
      advance(e.particles, first, age);
    }
  }
  if (look.rate > 0 && in.emitting) {
    // The fraction left over is carried to the next frame: at 70 a second and 60 frames a second
    // the debt grows by about 1.17, so one particle appears and 0.17 stays. Truncating without it
    // would lose one in seven.
    e.spawnDebt += look.rate * dt;
    const int count = static_cast<int>(e.spawnDebt);
    e.spawnDebt -= static_cast<float>(count);
    spawn(e, in, count);
  }
  std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSimulator::endFrame() {
  std::erase_if(emitters_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

std::size_t ParticleSimulator::particleCount() const {
  std::size_t n = 0;
  for (const auto& [id, e] : emitters_) n += e.particles.size();
  return n;
}

void ParticleSimulator::burst(Emitter& e, const EmitterInput& in) {
  spawn(e, in, lookOf(in.effect).burst);
  if (in.effect == engine::effects::kBigHit) {
    // The shock ring: two expanding rings a beat apart.
    for (float delay : {0.0f, 0.12f}) {
      Particle ring;
      ring.position = in.position;
      ring.color = glm::mix(in.color, vec4(1), 0.4f);
      // The age counts up from -delay, so the second ring starts growing 0.12 s after the first.
      ring.age = -delay;
      ring.life = 0.55f;
      ring.startSize = 0.3f;
      ring.endSize = 3.2f;
      ring.shape = ParticleShape::Ring;
      e.particles.push_back(ring);
    }
  }
}

void ParticleSimulator::spawn(Emitter& e, const EmitterInput& in, int count) {
  const Look& look = lookOf(in.effect);
  const bool confetti = in.effect == engine::effects::kConfetti;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = in.position;
    p.velocity = randomDirection(e.rng, look.upward) * uniform(e.rng, look.speedMin, look.speedMax);
    p.life = uniform(e.rng, look.lifeMin, look.lifeMax);
    p.startSize = uniform(e.rng, look.sizeMin, look.sizeMax);
    p.endSize = p.startSize * look.endScale;
    p.gravity = look.gravity;
    p.drag = look.drag;
    p.shape = look.shape;
    p.additive = look.additive;
    // Confetti draws from the whole hue circle, because mixing two colours would only give the
    // shades between them.
    const vec4 base = confetti ? hueColor(uniform(e.rng, 0, 1))
                               : glm::mix(look.colorA, look.colorB, uniform(e.rng, 0, 1));
    // Tinting keeps 30% of the look's own colour: a white particle under a pure red emitter has
    // 0.3 left in green and blue.
    p.color = look.tintByEmitter ? glm::mix(base, base * in.color, 0.7f) : base;
    e.particles.push_back(p);
  }
}

// Moves the particles from index `first` on, which lets a fresh burst catch up without moving the
// older ones again.
void ParticleSimulator::advance(std::vector<Particle>& particles, std::size_t first, float dt) {
  while (dt > 0) {
    const float h = std::min(dt, kMaxStep);
    dt -= h;
    for (std::size_t i = first; i < particles.size(); ++i) {
      Particle& p = particles[i];
      p.age += h;
      if (p.age < 0) continue;  // not born yet (delayed rings)
      p.velocity.y += p.gravity * h;
      // The exponential keeps the factor between 0 and 1 for any step, so drag slows a particle
      // but cannot reverse it.
      p.velocity *= std::exp(-p.drag * h);
      p.position += p.velocity * h;
    }
  }
}

}  // namespace frontend
