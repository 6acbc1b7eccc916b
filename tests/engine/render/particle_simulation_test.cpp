/*
 * Steps particle emitters by hand and checks the particles and quads that result. Most tests start
 * from BurstSettings and change a few fields, so the number of particles is known beforehand.
 * Simulate moves the clock, emits and ages particles; Play, Stop, Clear and Emit act between
 * steps, and AppendQuads turns live particles into draw data. Time comes in as an argument, so a
 * run depends on settings, seed and step sizes, not on a real clock.
 */
#include "engine/render/particle_simulation.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/json_reader.h"

namespace engine::render {
namespace {

// Bursts only, long-lived particles: counts change only when a burst fires.
ParticleEmitterSettings BurstSettings() {
  ParticleEmitterSettings s;
  s.duration = 1.0f;
  s.looping = true;
  s.emissionRate = 0.0f;
  s.bursts = {{0.0f, 10}, {0.5f, 5}};
  // Far longer than the time these tests simulate, so no particle dies unless a test shortens it.
  s.lifetime = 100.0f;
  s.maxParticles = 1000;
  return s;
}

TEST(ParticleBursts, FireOncePerCycleAtTheirTimes) {
  ParticleSimulation sim(BurstSettings());
  // A burst fires in the step that starts at its time, not the one that ends there. The step from
  // 0.25 to 0.5 leaves 10, the next one adds 5 for 15, and the step from 1.0 opens a new cycle
  // with 10 more for 25.
  const std::size_t expected[] = {10, 10, 15, 15, 25, 25, 30};
  for (std::size_t step = 0; step < std::size(expected); ++step) {
    sim.Simulate(0.25f);
    EXPECT_EQ(sim.particleCount(), expected[step]) << "after step " << step;
  }
}

TEST(ParticleBursts, AOneShotEmitterStopsAfterItsDuration) {
  ParticleEmitterSettings s = BurstSettings();
  s.looping = false;
  ParticleSimulation sim(s);
  // One step of 0.6 passes both burst times, 0.0 and 0.5, so both must fire in it: 10 + 5 = 15.
  // The second step reaches 1.2, beyond the duration of 1.
  sim.Simulate(0.6f);
  EXPECT_EQ(sim.particleCount(), 15u);
  EXPECT_TRUE(sim.isEmitting());
  sim.Simulate(0.6f);
  EXPECT_FALSE(sim.isEmitting());
  sim.Simulate(5.0f);
  EXPECT_EQ(sim.particleCount(), 15u);
  // Play starts a fresh cycle: the bursts fire again.
  sim.Play();
  sim.Simulate(0.1f);
  // The 15 old particles are still alive, and the burst at time 0 adds 10.
  EXPECT_EQ(sim.particleCount(), 25u);
}

TEST(ParticleBursts, MaxParticlesCapsEveryWayOfEmitting) {
  ParticleEmitterSettings s = BurstSettings();
  s.maxParticles = 12;
  // In half a second the rate asks for about 500 million particles and the burst for a billion
  // more, so the cap has to limit the work as well as the final count.
  s.emissionRate = 1e9f;
  s.bursts = {{0.0f, 1000000000}};
  ParticleSimulation sim(s);
  sim.Simulate(0.5f);
  EXPECT_EQ(sim.particleCount(), 12u);
  sim.Emit(50);
  EXPECT_EQ(sim.particleCount(), 12u);
}

TEST(ParticleEmission, RatePerSecondAccumulatesAcrossSmallSteps) {
  ParticleEmitterSettings s;
  s.emissionRate = 30.0f;
  s.lifetime = 100.0f;
  s.maxParticles = 1000;
  ParticleSimulation sim(s);
  // A step is worth 30 / 60 = 0.5 particles, so the fraction must be carried over: rounding down
  // at each step would emit nothing. The tolerance of 1 allows for float error deciding whether
  // the last particle falls inside the final step.
  for (int i = 0; i < 60; ++i)
    sim.Simulate(1.0f / 60.0f);  // each step is half a particle
  EXPECT_NEAR(static_cast<double>(sim.particleCount()), 30.0, 1.0);
}

TEST(ParticleLifecycle, StopLetsParticlesFinishAndClearRemovesThem) {
  ParticleEmitterSettings s = BurstSettings();
  s.lifetime = 1.0f;
  ParticleSimulation sim(s);
  EXPECT_TRUE(sim.IsPlaying());  // plays on awake
  sim.Simulate(0.1f);
  ASSERT_EQ(sim.particleCount(), 10u);

  sim.Stop();
  EXPECT_FALSE(sim.isEmitting());
  EXPECT_TRUE(sim.IsPlaying());  // still alive
  sim.Simulate(0.5f);            // past the 0.5 burst time: nothing new
  EXPECT_EQ(sim.particleCount(), 10u);
  sim.Simulate(0.5f);  // older than their lifetime
  EXPECT_EQ(sim.particleCount(), 0u);
  EXPECT_FALSE(sim.IsPlaying());

  sim.Play();
  sim.Simulate(0.1f);
  EXPECT_EQ(sim.particleCount(), 10u);
  sim.Clear();
  EXPECT_EQ(sim.particleCount(), 0u);
  EXPECT_TRUE(sim.IsPlaying());  // still emitting
}

TEST(ParticleLifecycle, WithoutPlayOnAwakeNothingHappensUntilPlay) {
  ParticleEmitterSettings s = BurstSettings();
  s.playOnAwake = false;
  ParticleSimulation sim(s);
  EXPECT_FALSE(sim.IsPlaying());
  // Two seconds would cover two whole cycles, so a count of 0 shows that no bursts fire before
  // Play.
  sim.Simulate(2.0f);
  EXPECT_EQ(sim.particleCount(), 0u);
  sim.Play();
  EXPECT_TRUE(sim.IsPlaying());
}

TEST(ParticleMotion, ZeroOrBadStepsFreezeTheSimulation) {
  ParticleEmitterSettings s = BurstSettings();
  s.gravity = {0.0f, -9.8f, 0.0f};
  ParticleSimulation sim(s);
  sim.Simulate(0.1f);
  // This is a copy, so it still holds the old state after the calls below.
  const std::vector<Particle> before = sim.particles();
  for (float dt : {0.0f, -1.0f, std::nanf(""), INFINITY})
    sim.Simulate(dt);
  ASSERT_EQ(sim.particles().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(sim.particles()[i].position, before[i].position);
    EXPECT_EQ(sim.particles()[i].age, before[i].age);
  }
  // The clock must ignore the bad steps too; a single NaN added to it would make all later times
  // NaN.
  EXPECT_FLOAT_EQ(sim.time(), 0.1f);
}

TEST(ParticleMotion, GravityAcceleratesParticlesBornAtRest) {
  ParticleEmitterSettings s = BurstSettings();
  s.startSpeed = {0.0f, 0.0f};
  s.gravity = {0.0f, -10.0f, 0.0f};
  s.bursts = {{0.0f, 10}};
  ParticleSimulation sim(s);
  sim.Simulate(0.1f);  // born at the end of this step
  sim.Simulate(0.5f);
  ASSERT_EQ(sim.particleCount(), 10u);
  for (const Particle& p : sim.particles()) {
    // From rest, 0.5 seconds at -10 gives a velocity of -5. The position then uses the new
    // velocity, -5 * 0.5 = -2.5, where the old velocity would have given 0. Ageing through the
    // step of birth would have made the velocity -6.
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, -2.5f, 1e-4f);  // semi-implicit Euler in one step of 0.5
  }
}

TEST(ParticleMotion, SameSeedSameParticlesOtherSeedOthers) {
  const ParticleEmitterSettings s = BurstSettings();
  ParticleSimulation a(s, 7), b(s, 7), c(s, 8);
  for (int i = 0; i < 5; ++i) {
    a.Simulate(0.1f);
    b.Simulate(0.1f);
    c.Simulate(0.1f);
  }
  ASSERT_EQ(a.particleCount(), b.particleCount());
  bool differs = false;
  for (std::size_t i = 0; i < a.particleCount(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    // Indexing c by a's count works because bursts emit fixed numbers whatever the seed. One
    // differing velocity is enough, since two seeds may agree on some particles.
    differs = differs || a.particles()[i].velocity != c.particles()[i].velocity;
  }
  EXPECT_TRUE(differs);
}

TEST(ParticleShapes, ConeSpraysWithinItsAngleOfUpAndSphereStartsInside) {
  ParticleEmitterSettings cone = BurstSettings();
  cone.shape = EmitterShape::Cone;
  cone.coneAngle = 20.0f;
  cone.radius = 0.3f;
  cone.bursts = {{0.0f, 200}};
  ParticleSimulation sim(cone);
  // Emit is called without Simulate, so the checks see particles as they were born, before any
  // movement.
  sim.Emit(200);
  for (const Particle& p : sim.particles()) {
    const glm::vec3 dir = glm::normalize(p.velocity);
    // The angle is measured from straight up to the edge of the cone, so the upward part of the
    // direction is at least cos 20, about 0.94. Positions start on a flat disc of radius 0.3 at
    // height 0.
    EXPECT_GE(dir.y, std::cos(glm::radians(20.0f)) - 1e-4f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-6f);
    EXPECT_LE(glm::length(p.position), 0.3f + 1e-5f);
  }

  ParticleEmitterSettings sphere = cone;
  sphere.shape = EmitterShape::Sphere;
  sphere.radius = 2.0f;
  ParticleSimulation round(sphere);
  round.Emit(200);
  for (const Particle& p : round.particles()) {
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
    // Moving outward from the centre.
    EXPECT_GE(glm::dot(p.velocity, p.position), -1e-5f);
  }
}

TEST(ParticleQuads, SpaceDecidesWhetherParticlesFollowTheEmitter) {
  ParticleEmitterSettings s = BurstSettings();
  s.startSpeed = {0.0f, 0.0f};
  s.bursts = {{0.0f, 1}};
  const glm::mat4 here = glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f});
  const glm::mat4 there = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 9.0f});

  s.space = SimulationSpace::World;
  ParticleSimulation world(s);
  // In world space the emitter's matrix is applied at birth, so the particle stays at x = 5
  // although the emitter is elsewhere when the quads are built.
  world.Simulate(0.1f, here);
  std::vector<ParticleQuad> quads;
  world.AppendQuads(there, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].position, glm::vec3(5.0f, 0.0f, 0.0f));

  s.space = SimulationSpace::Local;
  ParticleSimulation local(s);
  // In local space the matrix given to Simulate leaves no trace: the particle is stored at the
  // emitter's origin and placed by the matrix given to AppendQuads, hence z = 9.
  local.Simulate(0.1f, here);
  // AppendQuads adds to the end of the vector, so the quad from the world case has to go first.
  quads.clear();
  local.AppendQuads(there, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].position, glm::vec3(0.0f, 0.0f, 9.0f));
}

TEST(ParticleQuads, ColourAndSizeFollowTheirCurvesOverLife) {
  ParticleEmitterSettings s = BurstSettings();
  s.lifetime = 2.0f;
  s.looping = false;
  s.duration = 5.0f;
  s.bursts = {{0.0f, 1}};
  s.startSize = {0.5f, 0.5f};
  s.startColor = {1.0f, 0.5f, 1.0f, 1.0f};
  s.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, {0.0f, 0.0f, 0.0f, 0.0f}}};
  s.sizeOverLife = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  ParticleSimulation sim(s);
  // The particle is born at the end of this step with age 0, so the next step brings it to 1.0 of
  // 2.0 seconds, exactly half.
  sim.Simulate(0.1f);
  sim.Simulate(1.0f);  // half of its life
  std::vector<ParticleQuad> quads;
  sim.AppendQuads(glm::mat4(1.0f), quads);
  ASSERT_EQ(quads.size(), 1u);
  // Halfway from 1 to 3 the size curve gives 2, which multiplies the start size of 0.5. Colour
  // works the same way: green starts at 0.5 and the gradient gives 0.5, making 0.25.
  EXPECT_NEAR(quads[0].size, 0.5f * 2.0f, 1e-4f);
  EXPECT_NEAR(quads[0].color.x, 0.5f, 1e-4f);
  EXPECT_NEAR(quads[0].color.y, 0.25f, 1e-4f);
  EXPECT_NEAR(quads[0].color.w, 0.5f, 1e-4f);
}

TEST(ParticleContent, ReadsTheEmitterRecord) {
  ParticleEmitterSettings s;
  const ReadResult result = FromJson(R"({
      "duration": 2, "looping": false, "maxParticles": 50, "emissionRate": 4,
      "bursts": [{"time": 0.5, "count": 12}], "startSpeed": [1, 3],
      "shape": "cone", "coneAngle": 30, "space": "local",
      "colorOverLife": {"keys": [{"time": 0, "color": [1, 1, 1, 1]},
                                 {"time": 1, "color": [1, 0, 0, 0]}]},
      "sizeOverLife": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}})",
                                     s);
  ASSERT_TRUE(result.ok()) << result.Message();
  EXPECT_FALSE(s.looping);
  EXPECT_EQ(s.maxParticles, 50);
  ASSERT_EQ(s.bursts.size(), 1u);
  EXPECT_EQ(s.bursts[0].count, 12);
  EXPECT_EQ(s.shape, EmitterShape::Cone);
  EXPECT_EQ(s.space, SimulationSpace::Local);
  EXPECT_EQ(s.startSpeed, glm::vec2(1.0f, 3.0f));
  // Evaluating at 1 returns the last key itself, which shows that the keys were read without
  // relying on interpolation.
  EXPECT_EQ(s.colorOverLife.Evaluate(1.0f), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(s.sizeOverLife.Evaluate(1.0f), 0.0f);

  ParticleEmitterSettings bad;
  const ReadResult wrong = FromJson(R"({"shape": "donut"})", bad);
  ASSERT_FALSE(wrong.ok());
  EXPECT_THAT(wrong.Message(), ::testing::HasSubstr("shape 'donut' is not one of point"));
}

TEST(ColorGradient, InterpolatesBetweenKeysInAnyOrderAndHoldsTheEnds) {
  ColorGradient g;
  // With no keys the gradient is white, which leaves a start colour unchanged when multiplied.
  EXPECT_EQ(g.Evaluate(0.3f), glm::vec4(1.0f));
  // The keys are out of order on purpose. At 0.25 the neighbours are white at 0 and red at 0.5,
  // giving (1, 0.5, 0.5, 1); taking neighbours in list order would blend the wrong pair.
  g.keys = {{1.0f, glm::vec4(0.0f)}, {0.0f, glm::vec4(1.0f)}, {0.5f, {1.0f, 0.0f, 0.0f, 1.0f}}};
  struct Case {
    float t;
    glm::vec4 expected;
  };
  const Case cases[] = {
      {-1.0f, glm::vec4(1.0f)},          {0.0f, glm::vec4(1.0f)},
      {0.25f, {1.0f, 0.5f, 0.5f, 1.0f}}, {0.5f, {1.0f, 0.0f, 0.0f, 1.0f}},
      {0.75f, {0.5f, 0.0f, 0.0f, 0.5f}}, {2.0f, glm::vec4(0.0f)},
  };
  for (const Case& c : cases) {
    const glm::vec4 got = g.Evaluate(c.t);
    EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f) << "t = " << c.t;
  }
}

}  // namespace
}  // namespace engine::render
