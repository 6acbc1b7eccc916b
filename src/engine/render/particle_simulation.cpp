/*
 * Runs a CPU particle emitter: settings come in through reflection, live particles sit in one
 * vector, and quads go out for drawing. Each Simulate call ages, moves and removes existing
 * particles, then walks the emission cycle, where bursts and the steady rate both go through Emit
 * into Spawn. Randomness comes from a single seeded generator, so adding, dropping or reordering
 * draws changes the particles that follow for a given seed. AppendQuads only reads this state.
 */
#include "engine/render/particle_simulation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
// A huge step (a stall, a debugger) must not emit years of particles.
constexpr float kMaxStep = 1.0f;

// The name starts as the current value's, so a visitor that leaves it untouched keeps that value.
// When reading, an unmatched name throws before `value` is assigned, with the accepted names
// listed in the message.
template <class Enum, std::size_t N>
void ReflectName(Visitor& v, std::string_view member, Enum& value,
                 const std::pair<Enum, const char*> (&names)[N]) {
  std::string name;
  for (const auto& [e, n] : names) {
    if (e == value)
      name = n;
  }
  v(member, name);
  if (!v.reading())
    return;
  for (const auto& [e, n] : names) {
    if (name == n) {
      value = e;
      return;
    }
  }
  std::string known;
  for (const auto& [e, n] : names)
    known += (known.empty() ? "" : ", ") + std::string(n);
  throw std::invalid_argument("particle emitter " + std::string(member) + " '" + name +
                              "' is not one of " + known);
}

}  // namespace

void ParticleEmitterSettings::reflect(Visitor& v) {
  static constexpr std::pair<EmitterShape, const char*> kShapes[] = {
      {EmitterShape::Point, "point"},
      {EmitterShape::Sphere, "sphere"},
      {EmitterShape::Cone, "cone"}};
  static constexpr std::pair<SimulationSpace, const char*> kSpaces[] = {
      {SimulationSpace::Local, "local"}, {SimulationSpace::World, "world"}};
  v("duration", duration);
  v("looping", looping);
  v("playOnAwake", playOnAwake);
  v("maxParticles", maxParticles, Range{0, kMaxParticles});
  v("emissionRate", emissionRate, Range{0, kMaxParticles});
  v("bursts", bursts);
  v("lifetime", lifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startRotation", startRotation);
  v("rotationSpeed", rotationSpeed);
  v("startColor", startColor);
  v("colorOverLife", colorOverLife);
  v("sizeOverLife", sizeOverLife);
  v("gravity", gravity);
  ReflectName(v, "shape", shape, kShapes);
  v("radius", radius);
  v("coneAngle", coneAngle);
  ReflectName(v, "space", space, kSpaces);
}

// emitting_ reads settings_ because the parameter has been moved from by then; this relies on
// settings_ being declared before emitting_.
ParticleSimulation::ParticleSimulation(ParticleEmitterSettings settings, std::uint64_t seed)
    : settings_(std::move(settings)), random_(seed), emitting_(settings_.playOnAwake) {}

// The cycle time and live particles are kept. Gravity, rotation speed and the over-life curves are
// read from the settings at each use, so they also change for live particles.
void ParticleSimulation::SetSettings(ParticleEmitterSettings settings) {
  settings_ = std::move(settings);
}

void ParticleSimulation::Play() {
  if (emitting_)
    return;
  emitting_ = true;
  time_ = 0.0f;
  pendingEmission_ = 0.0f;
}

void ParticleSimulation::Stop() {
  emitting_ = false;
}

void ParticleSimulation::Clear() {
  particles_.clear();
}

float ParticleSimulation::RandomRange(const glm::vec2& range) {
  const auto u = static_cast<float>(random_.NextUnit());
  return range.x + (range.y - range.x) * u;
}

// A uniform z with a uniform angle covers the sphere evenly. The max keeps rounding from handing
// sqrt a negative number.
glm::vec3 ParticleSimulation::RandomDirection() {
  const float z = RandomRange({-1.0f, 1.0f});
  const float a = RandomRange({0.0f, 2.0f * kPi});
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSimulation::Spawn(const glm::mat4& emitterWorld) {
  const auto capacity = static_cast<std::size_t>(std::max(settings_.maxParticles, 0));
  if (particles_.size() >= capacity)
    return;
  Particle p;
  glm::vec3 direction(0.0f, 1.0f, 0.0f);
  switch (settings_.shape) {
    case EmitterShape::Point:
      direction = RandomDirection();
      break;
    case EmitterShape::Sphere: {
      direction = RandomDirection();
      // Uniform in the ball: radius grows with the cube root.
      p.position = direction * (settings_.radius * std::cbrt(RandomRange({0.0f, 1.0f})));
      break;
    }
    case EmitterShape::Cone: {
      const float a = RandomRange({0.0f, 2.0f * kPi});
      // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
      // which encloses a quarter of the area.
      const float d = settings_.radius * std::sqrt(RandomRange({0.0f, 1.0f}));
      p.position = {d * std::cos(a), 0.0f, d * std::sin(a)};
      const float spread = std::clamp(settings_.coneAngle, 0.0f, 180.0f) * kDegToRad;
      const float tilt = spread * std::sqrt(RandomRange({0.0f, 1.0f}));
      const float around = RandomRange({0.0f, 2.0f * kPi});
      direction = {std::sin(tilt) * std::cos(around), std::cos(tilt),
                   std::sin(tilt) * std::sin(around)};
      break;
    }
  }
  p.velocity = direction * RandomRange(settings_.startSpeed);
  if (settings_.space == SimulationSpace::World) {
    p.position = glm::vec3(emitterWorld * glm::vec4(p.position, 1.0f));
    // The 3x3 part leaves out the translation, so velocity is turned and scaled by the emitter but
    // not shifted by its position.
    p.velocity = glm::mat3(emitterWorld) * p.velocity;
  }
  // The floor keeps the division by lifetime in AppendQuads away from zero.
  p.lifetime = std::max(settings_.lifetime, 1e-3f);
  p.size = RandomRange(settings_.startSize);
  p.rotation = RandomRange(settings_.startRotation);
  particles_.push_back(p);
}

void ParticleSimulation::Emit(int count, const glm::mat4& emitterWorld) {
  const auto capacity = static_cast<std::size_t>(std::max(settings_.maxParticles, 0));
  // Live particles can outnumber the capacity after SetSettings lowers it; the test stops the
  // unsigned subtraction from wrapping.
  const std::size_t room = capacity > particles_.size() ? capacity - particles_.size() : 0;
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), room);
  for (std::size_t i = 0; i < n; ++i)
    Spawn(emitterWorld);
}

void ParticleSimulation::FireBursts(float from, float to, const glm::mat4& emitterWorld) {
  for (const ParticleBurst& burst : settings_.bursts) {
    // Half-open, so a burst on the boundary of two steps fires once: at 0.5 it belongs to 0.5..1,
    // not 0..0.5.
    if (burst.time >= from && burst.time < to)
      Emit(burst.count, emitterWorld);
  }
}

void ParticleSimulation::Simulate(float deltaTime, const glm::mat4& emitterWorld) {
  if (!std::isfinite(deltaTime) || deltaTime <= 0.0f)
    return;
  const float dt = std::min(deltaTime, kMaxStep);

  // Age and move the living first, so that particles born this step start fresh.
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position: from rest with gravity -10 and a step of 0.1, the particle
    // gets -1 and moves -0.1 at once.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += settings_.rotationSpeed * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_)
    return;
  // A minimum cycle length makes each pass of the loop below use up time, even when the duration
  // is zero.
  const float duration = std::max(settings_.duration, 1e-3f);
  float remaining = dt;
  while (remaining > 0.0f && emitting_) {
    if (time_ >= duration) {  // a cycle ended (or the settings shortened it)
      if (!settings_.looping) {
        time_ = duration;
        emitting_ = false;
        break;
      }
      time_ = 0.0f;
    }
    // Steps are cut at the cycle's end. With duration 1, time_ 0.9 and 0.25 remaining, the first
    // pass covers 0.1, then the cycle wraps and 0.15 runs in the next.
    const bool reachesEnd = remaining >= duration - time_;
    const float step = reachesEnd ? duration - time_ : remaining;
    FireBursts(time_, time_ + step, emitterWorld);
    pendingEmission_ += std::max(settings_.emissionRate, 0.0f) * step;
    // Capped so that an absurd rate cannot overflow the count.
    pendingEmission_ =
        std::min(pendingEmission_, static_cast<float>(std::max(settings_.maxParticles, 0)) + 1.0f);
    const int whole = static_cast<int>(pendingEmission_);
    // The fraction carries over: at 10 per second, steps of 0.04 add 0.4 each, so the third
    // reaches 1.2, emits one and keeps 0.2. Whole particles that find no room are dropped, not
    // postponed.
    pendingEmission_ -= static_cast<float>(whole);
    Emit(whole, emitterWorld);
    // Set to exactly duration, as a rounded sum could fall just short and miss the end-of-cycle
    // test.
    time_ = reachesEnd ? duration : time_ + step;
    remaining -= step;
  }
  // Ends a one-shot emitter in the very step that reaches its end, when no time remains for the
  // loop to notice.
  if (emitting_ && !settings_.looping && time_ >= duration)
    emitting_ = false;
}

// Adds to `out` without clearing it, so several emitters can share one list. The matrix places
// positions only; sizes ignore the emitter's scale.
void ParticleSimulation::AppendQuads(const glm::mat4& emitterWorld,
                                     std::vector<ParticleQuad>& out) const {
  const bool local = settings_.space == SimulationSpace::Local;
  for (const Particle& p : particles_) {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    ParticleQuad q;
    q.position = local ? glm::vec3(emitterWorld * glm::vec4(p.position, 1.0f)) : p.position;
    const float sizeScale =
        settings_.sizeOverLife.empty() ? 1.0f : settings_.sizeOverLife.Evaluate(life);
    q.size = p.size * sizeScale;
    q.rotation = p.rotation;
    q.color = settings_.startColor * settings_.colorOverLife.Evaluate(life);
    out.push_back(q);
  }
}

}  // namespace engine::render
