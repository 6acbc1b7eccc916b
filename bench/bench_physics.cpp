// The physics world on a level-sized track: 2,000 static trigger items over three lanes,
// 200 static wall boxes along both sides, and the runner (one kinematic body with four
// trigger colliders) moving forward 0.2 units per step through the items.
// Targets: one Step (pose sync + overlap pass + contacts) <= 30 us; one ray cast <= 2 us.
// Also measured: loading that track (adds plus the static tree rebuild).

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/physics/collision_world.h"

namespace {

using engine::physics::ColliderDesc;
using engine::physics::ColliderId;
using engine::physics::CollisionWorld;
using engine::physics::Contact;
using engine::physics::Pose;
using engine::physics::ShapeKind;

constexpr int kItems = 2000;
constexpr int kWalls = 200;
constexpr float kItemSpacing = 0.5f;  // along z, lanes taken in turn
constexpr float kTrackLength = kItems * kItemSpacing;
constexpr float kLaneWidth = 1.5f;
constexpr float kRunnerStep = 0.2f;
constexpr int kWallLayer = 2;
constexpr int kItemLayer = 6;
constexpr std::uint32_t kRunnerBody = 1;

Pose At(glm::vec3 position) {
  Pose pose;
  pose.position = position;
  return pose;
}

// The runner's colliders, in its own space: body, head, feet and coin magnet.
std::vector<ColliderDesc> RunnerColliders() {
  ColliderDesc body;
  body.shape = ShapeKind::Capsule;
  body.radius = 0.35f;
  body.height = 1.8f;
  body.center = {0.0f, 0.9f, 0.0f};
  ColliderDesc head;
  head.shape = ShapeKind::Box;
  head.size = {0.5f, 0.4f, 0.5f};
  head.center = {0.0f, 1.7f, 0.0f};
  ColliderDesc feet;
  feet.shape = ShapeKind::Sphere;
  feet.radius = 0.3f;
  feet.center = {0.0f, 0.2f, 0.0f};
  ColliderDesc magnet;
  magnet.shape = ShapeKind::Sphere;
  magnet.radius = 1.2f;
  magnet.center = {0.0f, 0.9f, 0.0f};
  std::vector<ColliderDesc> colliders = {body, head, feet, magnet};
  for (ColliderDesc& c : colliders) {
    c.trigger = true;
    c.body = kRunnerBody;
    c.layer = 5;
  }
  return colliders;
}

class Track {
 public:
  // `settleSteps` steps are run after loading, with the runner moving.
  explicit Track(int settleSteps) : world_(log_) {
    log_.SetStderrEnabled(false);
    for (int i = 0; i < kItems; ++i) {
      ColliderDesc coin;
      coin.shape = i % 4 == 0 ? ShapeKind::Box : ShapeKind::Sphere;
      coin.size = glm::vec3(0.6f);
      coin.radius = 0.3f;
      coin.trigger = true;
      coin.layer = kItemLayer;
      coin.user = static_cast<std::uint64_t>(i);
      const float lane = static_cast<float>(i % 3 - 1) * kLaneWidth;
      world_.Add(coin, At({lane, 0.5f, static_cast<float>(i) * kItemSpacing}));
    }
    const float wallLength = kTrackLength / (kWalls / 2);
    for (int i = 0; i < kWalls; ++i) {
      ColliderDesc wall;
      wall.size = {0.5f, 3.0f, wallLength};
      wall.layer = kWallLayer;
      const float side = i % 2 == 0 ? -3.0f : 3.0f;
      world_.Add(wall, At({side, 1.5f, (static_cast<float>(i / 2) + 0.5f) * wallLength}));
    }
    for (const ColliderDesc& desc : RunnerColliders())
      runner_.push_back(world_.Add(desc, At({})));
    for (int i = 0; i < settleSteps; ++i)
      Advance();
  }

  // Moves the runner one step forward (back to the start at the end of the track) and steps.
  std::size_t Advance() {
    z_ += kRunnerStep;
    if (z_ > kTrackLength)
      z_ = 0.0f;
    for (const ColliderId id : runner_)
      world_.SetPose(id, At({0.0f, 0.0f, z_}));
    contacts_.clear();
    world_.Step(contacts_);
    return contacts_.size();
  }

  CollisionWorld& world() { return world_; }
  [[nodiscard]] float z() const { return z_; }

 private:
  engine::Log log_;
  CollisionWorld world_;
  std::vector<ColliderId> runner_;
  std::vector<Contact> contacts_;
  float z_ = 0.0f;
};

Track& SharedTrack() {
  // A while into a run: the track sits in its rebuilt static tree.
  static Track track(300);
  return track;
}

void BM_StepRunnerThroughItems(benchmark::State& state) {
  Track& track = SharedTrack();
  std::size_t contacts = 0;
  for (auto _ : state) {
    contacts += track.Advance();
  }
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepRunnerThroughItems);

// The steering ray: from the runner sideways to the wall.
void BM_RayCastToWall(benchmark::State& state) {
  Track& track = SharedTrack();
  float z = 0.0f;
  int hits = 0;
  for (auto _ : state) {
    z = z + 0.37f > kTrackLength ? 0.0f : z + 0.37f;
    const auto hit =
        track.world().RayCast({0.0f, 1.0f, z}, {1.0f, 0.0f, 0.0f}, 10.0f, 1u << kWallLayer);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RayCastToWall);

// A look-ahead ray down the middle lane: it crosses about 14 item triggers that must all be
// skipped, and hits nothing.
void BM_RayCastAlongTheLaneThroughItems(benchmark::State& state) {
  Track& track = SharedTrack();
  float z = 0.0f;
  for (auto _ : state) {
    z = z + 0.37f > kTrackLength - 30.0f ? 0.0f : z + 0.37f;
    const auto hit = track.world().RayCast({0.0f, 0.5f, z}, {0.0f, 0.0f, 1.0f}, 20.0f,
                                           engine::physics::kAllLayers);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RayCastAlongTheLaneThroughItems);

// Level loading: adding the whole track, then the two steps after which its pieces have
// joined the static tree and the tree was rebuilt.
void BM_LoadTrackAndSettle(benchmark::State& state) {
  for (auto _ : state) {
    Track track(2);
    benchmark::DoNotOptimize(track.z());
  }
}
BENCHMARK(BM_LoadTrackAndSettle)->Unit(benchmark::kMillisecond);

}  // namespace
