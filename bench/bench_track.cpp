// A track-sized scene run through the engine's own frame loop, headless: what a frame
// costs when thousands of components sit still and one runner moves through them.
//
// The track is straight and 2,000 units long: ground of 10 static boxes, 200 static wall
// boxes (80 per side every 25 units, 40 over the middle, above the runner's path) and N
// pickups, each a 0.5-unit trigger box with a renderer and a small component that, when
// the runner's magnet reaches it, hides its renderer and counts. The runner is a kinematic
// capsule (r 0.5, height 2) moved each step at 10 units/s forward toward a sideways target
// 3.5·sin(2π·t/5), with four child triggers (a magnet sphere r 1.5 that sees pickups; left
// and right near-miss boxes reaching 3 units and a front box reaching 3.5 units that see
// walls) and four 5-unit rays a step (left, right, forward on walls; down on the ground).
// A camera follows it with damped smoothing. Each iteration builds the track (untimed)
// and runs 6,000 frames at 60 Hz.
//
// Targets: <= 8 us per frame with 2,000 pickups; with 32,000 pickups no more than 1.5x
// the 2,000-pickup figure. The "empty" variant (no pickups, no walls) is the floor.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/physics_scene/collider.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/render_scene/graphics_components.h"

namespace {

constexpr float kTrackLength = 2000.0f;
constexpr int kFrames = 6000;
constexpr float kForwardSpeed = 10.0f;
constexpr float kSidewaysSpeed = 8.0f;
constexpr float kSwayAmplitude = 3.5f;
constexpr float kSwayPeriod = 5.0f;
constexpr float kRayLength = 5.0f;
constexpr float kPickupLaneWidth = 2.5f;

// The layers of the content's table that this scene uses, by index.
enum Layer : int {
  kDefault = 0,
  kGround = 1,
  kWall = 2,
  kIgnore = 3,
  kUI = 4,
  kRunner = 5,
  kPickup = 6,
  kMagnet = 7,
  kNearMiss = 8
};

// The magnet sees pickups only, the near-miss boxes walls only; the pickups see nothing
// but the magnet.
engine::physics::LayerTable TrackLayers() {
  return engine::physics::LayerTable(
      {"Default", "Ground", "Wall", "Ignore", "UI", "Runner", "Pickup", "Magnet", "NearMiss"},
      {{"Magnet", {"Default", "Ground", "Wall", "Runner", "Magnet", "NearMiss"}},
       {"NearMiss", {"Default", "Ground", "Pickup", "Runner", "NearMiss"}},
       {"Pickup", {"Default", "Runner", "Pickup"}}});
}

struct Tally {
  int collected = 0;
  int nearMisses = 0;
  int rayHits = 0;
};

// Hides its renderer and counts once when the runner's magnet reaches it.
class Pickup final : public engine::Component {
 public:
  Tally* tally = nullptr;
  engine::Ref<engine::MeshRenderer> look;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (collected_ || other.object().layer() != kMagnet)
      return;
    collected_ = true;
    if (engine::MeshRenderer* renderer = look.Get())
      renderer->SetEnabled(false);
    ++tally->collected;
  }

 private:
  bool collected_ = false;
};

// Counts the walls its near-miss triggers brush.
class NearMissSensor final : public engine::Component {
 public:
  Tally* tally = nullptr;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.object().layer() == kWall)
      ++tally->nearMisses;
  }
};

// Steers the kinematic body forward and toward the swaying target, and feels the track
// with four rays a step.
class RunnerDriver final : public engine::Component {
 public:
  Tally* tally = nullptr;
  engine::Ref<engine::Rigidbody> body;
  engine::PhysicsSystem* physics = nullptr;

 protected:
  void OnPhysicsStep() override {
    const auto dt = static_cast<float>(engine().time().deltaTime());
    t_ += dt;
    const float target =
        kSwayAmplitude * std::sin(2.0f * std::numbers::pi_v<float> * t_ / kSwayPeriod);
    const float step = kSidewaysSpeed * dt;
    x_ += std::clamp(target - x_, -step, step);
    z_ += kForwardSpeed * dt;
    body->MovePosition({x_, 0.0f, z_});

    const glm::vec3 chest{x_, 1.0f, z_};
    const std::uint32_t walls = 1u << kWall;
    for (const glm::vec3 direction : {glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)})
      tally->rayHits += physics->Raycast(chest, direction, kRayLength, walls).has_value();
    tally->rayHits +=
        physics->Raycast(chest, {0.0f, -1.0f, 0.0f}, kRayLength, 1u << kGround).has_value();
  }

 private:
  float t_ = 0.0f;
  float x_ = 0.0f;
  float z_ = 0.0f;
};

// Follows the runner from behind and above, closing a fixed share of the gap per second.
class CameraFollow final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  glm::vec3 offset{0.0f, 6.0f, -9.0f};
  float sharpness = 6.0f;

 protected:
  void OnLateUpdate() override {
    const glm::vec3 wanted = target->transform().position() + offset;
    const auto dt = static_cast<float>(engine().time().deltaTime());
    const float blend = 1.0f - std::exp(-sharpness * dt);
    engine::Transform& t = transform();
    t.SetPosition(t.position() + (wanted - t.position()) * blend);
  }
};

engine::SceneObject* AddBox(engine::Engine& engine, engine::SceneObject* parent, const char* name,
                            int layer, glm::vec3 position, glm::vec3 size, bool trigger) {
  engine::SceneObject* o = engine.CreateObject(name, parent);
  o->SetLayer(layer);
  o->transform().SetLocalPosition(position);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->SetIsTrigger(trigger);
  return o;
}

class Track {
 public:
  Track(int pickups, bool walls) : engine_(engine::EngineConfig{}), physics_(engine_) {
    engine_.log().SetStderrEnabled(false);
    engine_.SetLayers(TrackLayers());
    engine_.AddSystem(&physics_);
    BuildGround();
    if (walls)
      BuildWalls();
    BuildPickups(pickups);
    BuildRunner();
  }
  ~Track() {
    engine_.Shutdown();
    engine_.RemoveSystem(&physics_);
  }
  Track(const Track&) = delete;
  Track& operator=(const Track&) = delete;

  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      engine_.RunFrame();
  }
  [[nodiscard]] const Tally& tally() const { return tally_; }

 private:
  void BuildGround() {
    constexpr int kPieces = 10;
    constexpr float kPiece = kTrackLength / kPieces;
    for (int i = 0; i < kPieces; ++i) {
      AddBox(engine_, nullptr, "Ground", kGround,
             {0.0f, -0.5f, (static_cast<float>(i) + 0.5f) * kPiece}, {14.0f, 1.0f, kPiece}, false);
    }
  }

  void BuildWalls() {
    constexpr float kSpacing = 25.0f;
    for (int i = 0; i < 80; ++i) {
      const float z = (static_cast<float>(i) + 0.5f) * kSpacing;
      AddBox(engine_, nullptr, "Wall", kWall, {-6.0f, 1.5f, z}, {1.0f, 3.0f, 10.0f}, false);
      AddBox(engine_, nullptr, "Wall", kWall, {6.0f, 1.5f, z}, {1.0f, 3.0f, 10.0f}, false);
    }
    constexpr float kGantrySpacing = kTrackLength / 40.0f;
    for (int i = 0; i < 40; ++i) {
      AddBox(engine_, nullptr, "Gantry", kWall,
             {0.0f, 6.0f, (static_cast<float>(i) + 0.5f) * kGantrySpacing}, {4.0f, 1.0f, 2.0f},
             false);
    }
  }

  void BuildPickups(int count) {
    const float spacing = kTrackLength / static_cast<float>(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
      const float lane = static_cast<float>(i % 3 - 1) * kPickupLaneWidth;
      engine::SceneObject* o =
          AddBox(engine_, nullptr, "Pickup", kPickup,
                 {lane, 0.5f, 5.0f + static_cast<float>(i) * spacing}, glm::vec3(0.5f), true);
      auto* renderer = o->AddComponent<engine::MeshRenderer>();
      auto* pickup = o->AddComponent<Pickup>();
      pickup->tally = &tally_;
      pickup->look = renderer;
    }
  }

  void BuildRunner() {
    engine::SceneObject* runner = engine_.CreateObject("Runner");
    runner->SetLayer(kRunner);
    auto* body = runner->AddComponent<engine::Rigidbody>();
    auto* capsule = runner->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    capsule->center = {0.0f, 1.0f, 0.0f};
    auto* driver = runner->AddComponent<RunnerDriver>();
    driver->tally = &tally_;
    driver->body = body;
    driver->physics = &physics_;
    auto* sensor = runner->AddComponent<NearMissSensor>();
    sensor->tally = &tally_;

    engine::SceneObject* magnet = engine_.CreateObject("Magnet", runner);
    magnet->SetLayer(kMagnet);
    magnet->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* sphere = magnet->AddComponent<engine::SphereCollider>();
    sphere->radius = 1.5f;
    sphere->SetIsTrigger(true);
    AddBox(engine_, runner, "NearMissLeft", kNearMiss, {-1.5f, 1.0f, 0.0f}, {3.0f, 1.0f, 1.0f},
           true);
    AddBox(engine_, runner, "NearMissRight", kNearMiss, {1.5f, 1.0f, 0.0f}, {3.0f, 1.0f, 1.0f},
           true);
    AddBox(engine_, runner, "NearMissFront", kNearMiss, {0.0f, 1.0f, 1.75f}, {1.0f, 1.0f, 3.5f},
           true);

    engine::SceneObject* camera = engine_.CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
    auto* follow = camera->AddComponent<CameraFollow>();
    follow->target = runner;
    camera->transform().SetPosition(follow->offset);
  }

  Tally tally_;
  engine::Engine engine_;
  engine::PhysicsSystem physics_;
};

void RunTrack(benchmark::State& state, int pickups, bool walls) {
  double collected = 0;
  double nearMisses = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto track = std::make_unique<Track>(pickups, walls);
    state.ResumeTiming();
    track->Run(kFrames);
    state.PauseTiming();
    collected += track->tally().collected;
    nearMisses += track->tally().nearMisses;
    track.reset();
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(kFrames) * runs * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pickups_collected"] = collected / runs;
  state.counters["near_misses"] = nearMisses / runs;
}

void BM_TrackEmpty(benchmark::State& state) {
  RunTrack(state, 0, false);
}
void BM_Track2000Pickups(benchmark::State& state) {
  RunTrack(state, 2000, true);
}
void BM_Track8000Pickups(benchmark::State& state) {
  RunTrack(state, 8000, true);
}
void BM_Track32000Pickups(benchmark::State& state) {
  RunTrack(state, 32000, true);
}
BENCHMARK(BM_TrackEmpty)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Track2000Pickups)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Track8000Pickups)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Track32000Pickups)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
