#pragma once
// CPU particles: an emitter record (content) and its simulation, which outputs quads for
// the renderer. Deterministic for a given seed and sequence of steps.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/reflect.h"
#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/color_gradient.h"
#include "engine/render/render_frame.h"

namespace engine::render {

// The most particles an emitter keeps alive, bursts at once or emits per second: content
// past it would stall the frame and the renderer's buffers.
inline constexpr double kMaxParticles = 10000;

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle, in [0, duration)
  std::int32_t count = 10;

  void reflect(Visitor& v) {
    v("time", time);
    v("count", count, Range{0, kMaxParticles});
  }
};

enum class EmitterShape : std::uint8_t {
  Point,   // everything from the emitter's origin, in random directions
  Sphere,  // from inside a sphere of `radius`, moving outward
  Cone,    // from a disc of `radius`, within `coneAngle` of the emitter's +y
};

enum class SimulationSpace : std::uint8_t {
  Local,  // particles move with the emitter (gravity in the emitter's axes)
  World,  // particles stay where they were emitted
};

// Content form: the members below by name, "shape": "point" | "sphere" | "cone",
// "space": "local" | "world". Reading throws std::invalid_argument for other names.
struct ParticleEmitterSettings {
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  std::int32_t maxParticles = 100;
  float emissionRate = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float lifetime = 1.0f;
  glm::vec2 startSpeed{1.0f, 2.0f};     // min, max
  glm::vec2 startSize{0.2f, 0.2f};      // min, max
  glm::vec2 startRotation{0.0f, 0.0f};  // degrees, min, max
  float rotationSpeed = 0.0f;           // degrees per second
  glm::vec4 startColor{1.0f};
  ColorGradient colorOverLife;  // multiplies startColor; no keys = white
  AnimationCurve sizeOverLife;  // multiplies the size over 0..1 of life; no keys = 1
  glm::vec3 gravity{0.0f};      // acceleration, units per second squared
  EmitterShape shape = EmitterShape::Point;
  float radius = 0.5f;
  float coneAngle = 25.0f;  // degrees
  SimulationSpace space = SimulationSpace::World;

  void reflect(Visitor& v);
};

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;
};

class ParticleSimulation {
 public:
  explicit ParticleSimulation(ParticleEmitterSettings settings = {}, std::uint64_t seed = 1);

  [[nodiscard]] const ParticleEmitterSettings& settings() const { return settings_; }
  // Takes effect for new particles; live ones keep their lifetime and size.
  void SetSettings(ParticleEmitterSettings settings);

  // Starts a new emission cycle (bursts fire again); no effect while already emitting.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle (emission goes on if playing).
  void Clear();
  // True while emitting or while any particle is alive.
  [[nodiscard]] bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  [[nodiscard]] bool isEmitting() const { return emitting_; }
  // Seconds into the current cycle.
  [[nodiscard]] float time() const { return time_; }

  // Advances by `deltaTime` seconds (already scaled: 0 freezes; negative or non-finite
  // counts as 0). `emitterWorld` is the emitter's placement, where world-space particles
  // are born.
  void Simulate(float deltaTime, const glm::mat4& emitterWorld = glm::mat4(1.0f));
  // Emits `count` particles now (up to maxParticles), whether playing or not.
  void Emit(int count, const glm::mat4& emitterWorld = glm::mat4(1.0f));

  [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }
  [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
  // One quad per live particle, in world space (local-space particles placed by
  // `emitterWorld`).
  void AppendQuads(const glm::mat4& emitterWorld, std::vector<ParticleQuad>& out) const;

 private:
  void Spawn(const glm::mat4& emitterWorld);
  // Bursts whose time lies in [from, to) of the cycle.
  void FireBursts(float from, float to, const glm::mat4& emitterWorld);
  float RandomRange(const glm::vec2& range);
  glm::vec3 RandomDirection();

  ParticleEmitterSettings settings_;
  RandomBits random_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float time_ = 0.0f;
  float pendingEmission_ = 0.0f;
};

}  // namespace engine::render
