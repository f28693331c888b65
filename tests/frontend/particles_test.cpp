/*
 * Steps a particle simulator through hand-made frames and checks which particles it holds
 * afterwards, with no renderer or window involved. All but the fade test share one harness, which
 * owns a simulator, one emitter and a game clock; a test edits the emitter between frames, then
 * reads back a count or a copy of the particles. A play is signalled by setting the emitter's
 * start time rather than by a call, and each harness step brackets the emitter's update between
 * the frame's begin and end.
 */
#include "frontend/render/particles.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/renderer.h"

namespace frontend {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Drives one emitter through `frames` frames of `dt` game seconds from `start`.
struct EmitterRun {
  ParticleSimulator sim;
  EmitterInput emitter{42, engine::effects::kStars, {0, 2, 0}, {1, 0.9f, 0.3f, 1}, -1, true};
  double now = 0;

  void frames(int n, double dt = kFrame) {
    // The clock moves before the simulator sees it, so the first frame runs at dt and not at zero.
    for (int i = 0; i < n; ++i) {
      now += dt;
      sim.beginFrame(now);
      sim.update(emitter);
      sim.endFrame();
    }
  }
  std::vector<Particle> particles() const {
    std::vector<Particle> out;
    sim.forEachParticle([&](const Particle& p) { out.push_back(p); });
    return out;
  }
};

TEST(Particles, BurstOnEachPlayAndBurnOut) {
  EmitterRun r;
  r.frames(3);
  EXPECT_EQ(r.sim.particleCount(), 0u) << "nothing before play()";
  // The start equals the time of the frame just simulated, so the burst falls inside the next
  // step: three frames end at 0.05 s, and the fourth runs at about 0.067 s.
  r.emitter.startedAt = r.now;
  r.frames(1);
  const std::size_t burst = r.sim.particleCount();
  EXPECT_GT(burst, 10u);
  r.frames(30);
  EXPECT_LE(r.sim.particleCount(), burst) << "a burst does not keep spawning";
  r.emitter.startedAt = r.now;  // a second basket
  r.frames(1);
  EXPECT_GT(r.sim.particleCount(), burst / 2);
  r.frames(180);
  EXPECT_EQ(r.sim.particleCount(), 0u) << "every particle dies";
}

TEST(Particles, StarsFlyOutAndFallFromTheEmitter) {
  EmitterRun r;
  r.emitter.startedAt = 0;
  r.frames(1);
  r.frames(20);
  float minY = 1e9f;
  for (const Particle& p : r.particles()) {
    EXPECT_GT(glm::length(p.position - r.emitter.position), 0.1f);
    EXPECT_EQ(p.shape, ParticleShape::Star);
    minY = std::min(minY, p.velocity.y);
  }
  EXPECT_LT(minY, 0) << "gravity pulls some of them down";
}

TEST(Particles, SameInputsGiveTheSamePicture) {
  EmitterRun a;
  EmitterRun b;
  for (EmitterRun* r : {&a, &b}) {
    r->emitter.startedAt = 0;
    r->frames(25);
  }
  const auto pa = a.particles();
  const auto pb = b.particles();
  ASSERT_EQ(pa.size(), pb.size());
  for (std::size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i].position, pb[i].position);
}

TEST(Particles, FollowGameTimeSoSlowMotionSlowsThem) {
  EmitterRun normal;
  EmitterRun slow;
  normal.emitter.startedAt = 0;
  slow.emitter.startedAt = 0;
  normal.frames(15);            // 0.25 s of game time
  slow.frames(30, kFrame / 2);  // the same game time at time scale 0.5
  const auto pn = normal.particles();
  const auto ps = slow.particles();
  ASSERT_EQ(pn.size(), ps.size());
  // Half-size steps may integrate to slightly different places, so positions need only agree to
  // 0.02. Pairing by index relies on both runs listing their particles in the same order.
  for (std::size_t i = 0; i < pn.size(); ++i)
    EXPECT_NEAR(glm::distance(pn[i].position, ps[i].position), 0, 0.02f);
}

TEST(Particles, APlayBeforeTheEmitterWasSeenHasBurntOut) {
  EmitterRun r;
  r.now = 10;
  r.emitter.startedAt = 2;  // played long ago, e.g. before the renderer started
  r.frames(1);
  EXPECT_EQ(r.sim.particleCount(), 0u);
}

TEST(Particles, FireFlowsWhileEmittingAndStopsWhenSwitchedOff) {
  EmitterRun r;
  // The start time stays at -1 here, so the flow comes from the emitting flag alone.
  r.emitter.effect = engine::effects::kFire;
  EXPECT_TRUE(ParticleSimulator::isContinuous(r.emitter.effect));
  r.frames(60);
  const std::size_t flowing = r.sim.particleCount();
  EXPECT_GT(flowing, 15u);
  r.emitter.emitting = false;
  r.frames(60);
  EXPECT_EQ(r.sim.particleCount(), 0u);
}

TEST(Particles, BigHitAddsShockRings) {
  EmitterRun r;
  r.emitter.effect = engine::effects::kBigHit;
  r.emitter.startedAt = 0;
  r.frames(10);
  int rings = 0;
  for (const Particle& p : r.particles()) rings += p.shape == ParticleShape::Ring ? 1 : 0;
  EXPECT_EQ(rings, 2);
}

TEST(Particles, AnEmitterNotSeenForAFrameIsForgotten) {
  EmitterRun r;
  r.emitter.startedAt = 0;
  r.frames(2);
  ASSERT_GT(r.sim.particleCount(), 0u);
  r.sim.beginFrame(r.now + kFrame);  // its object was destroyed: no update this frame
  r.sim.endFrame();
  EXPECT_EQ(r.sim.particleCount(), 0u);
}

TEST(Particles, FadeKeepsFullOpacityForHalfTheLife) {
  Particle p;
  p.life = 1;
  // With a life of 1, opacity holds until age 0.5 and then falls in a straight line, so 0.75 is
  // halfway down and gives 0.5.
  for (auto [age, alpha] : {std::pair{0.0f, 1.0f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}}) {
    p.age = age;
    EXPECT_FLOAT_EQ(p.fade(), alpha) << "age " << age;
  }
}

}  // namespace
}  // namespace frontend
