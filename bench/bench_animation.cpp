// Animator costs: the per-frame update of a crowd of animators (coins, gates, props),
// each playing a looping clip of three tracks (position, rotation, scale).
// Target: 200 animators in at most 0.3 ms per frame (Release).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBobClip = R"({"type": "AnimationClip", "length": 1, "loop": true,
  "tracks": [
    {"property": "localPosition", "y": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.3},
                                                  {"time": 1, "value": 0}]}},
    {"path": "Mesh", "property": "localRotation", "interpolation": "linear",
     "y": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 360}]}},
    {"path": "Mesh", "property": "localScale",
     "x": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1.1}, {"time": 1, "value": 1}]},
     "y": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.9}, {"time": 1, "value": 1}]},
     "z": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1.1}, {"time": 1, "value": 1}]}}
  ]})";

// Bob and Spin both play the clip; Fade flips between them with a long cross-fade.
constexpr const char* kController = R"({"type": "AnimatorController",
  "parameters": [{"name": "Fade", "type": "bool"}],
  "layers": [{"states": [
    {"name": "Bob", "clip": "@bob", "transitions": [
      {"to": "Spin", "duration": 1000, "conditions": [{"parameter": "Fade", "mode": "true"}]}]},
    {"name": "Spin", "clip": "@bob", "speed": 1.5}]}]})";

struct Crowd {
  explicit Crowd(int count) {
    engine.log().SetStderrEnabled(false);
    engine::RegisterAnimationTypes(engine.registry(), assets);
    engine.AddSystem(&system);
    folder = fs::temp_directory_path() / ("fs-bench-animation-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "bob.json") << kBobClip;
    std::ofstream(folder / "crowd.json") << kController;
    if (!assets.LoadFolder(folder.string()).empty())
      throw std::runtime_error("bench content did not load");
    for (int i = 0; i < count; ++i) {
      engine::SceneObject* o = engine.CreateObject("Coin");
      engine.CreateObject("Mesh", o);
      auto* a = o->AddComponent<engine::Animator>();
      a->controller.Assign(assets.FindEntry("crowd"));
      animators.push_back(a);
    }
    engine.RunFrame();  // binds and enters the default states
  }
  ~Crowd() {
    engine.RemoveSystem(&system);
    fs::remove_all(folder);
  }

  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  engine::AnimationSystem system{engine};
  fs::path folder;
  std::vector<engine::Animator*> animators;
};

// The animation step alone, as the frame order runs it after the late updates.
void BM_AnimatorsThreeTrackClips(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state)
    crowd.system.AfterLateUpdate(crowd.engine);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsThreeTrackClips)->Arg(200)->Unit(benchmark::kMicrosecond);

// Every animator in the middle of a cross-fade: two clips sampled and mixed.
void BM_AnimatorsCrossFading(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (engine::Animator* a : crowd.animators)
    a->SetBool("Fade", true);
  crowd.engine.RunFrame();
  for (auto _ : state)
    crowd.system.AfterLateUpdate(crowd.engine);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsCrossFading)->Arg(200)->Unit(benchmark::kMicrosecond);

// Whole headless frames with the animators as the only work.
void BM_FrameWithAnimators(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state)
    crowd.engine.RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAnimators)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
