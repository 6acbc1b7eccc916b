// The runner simulated headless with the steering bot on the shipped game: physics, the
// runner and its wealth, items and obstacles, the camera rig and the animators, no
// rendering. Target: 10,000 simulated frames per second or more on one core. Each
// iteration plays one whole level (warm-up included) and reports the frames it simulated
// per second of wall-clock time ("frames_per_second") and the frames of the level.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/animation/animation_system.h"
#include "engine/asset_database.h"
#include "engine/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/file_store.h"
#include "engine/platform/preferences.h"
#include "engine/random.h"
#include "game/register_types.h"
#include "game/runner/bot/autoplay_session.h"

namespace {

// The shipped game scene with its own player data folder.
struct Game {
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.seed = 1u;
    return config;
  }
  Game()
      : folder(std::filesystem::temp_directory_path() / "fs-bench-runner"),
        files((std::filesystem::remove_all(folder), folder.string())),
        preferences(files, engine.log()) {
    engine::SetClockSeedOverride(1);
    engine.log().SetStderrEnabled(false);
    game::RegisterAllTypes(engine, assets);
    for (const auto& e : assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content"))
      std::fprintf(stderr, "content error: %s\n", e.ToString().c_str());
    engine.platform().files = &files;
    engine.platform().preferences = &preferences;
    preferences.SetString("ABCohort", "Control");
    engine.input().SetScreenSize(540, 960);
    engine.AddSystem(&physics);
    engine.AddSystem(&animation);
    if (const auto* scene = assets.FindScene("scenes/main"))
      engine.InstantiateRoots(*scene);
  }
  ~Game() {
    engine.Shutdown();
    engine.RemoveSystem(&animation);
    engine.RemoveSystem(&physics);
    engine.platform() = {};
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  engine::Engine engine{Config()};
  engine::AssetDatabase assets{engine};
  engine::FileStore files;
  engine::Preferences preferences;
  engine::PhysicsSystem physics{engine};
  engine::AnimationSystem animation{engine};
};

void BM_BotPlaysALevel(benchmark::State& state) {
  Game game;
  std::int64_t frames = 0;
  std::int64_t levels = 0;
  for (auto _ : state) {
    game::bot::AutoplaySession session(game.engine, 1, game::bot::BotOptions{1.0f, 1});
    while (session.BeforeFrame()) {
      game.engine.RunFrame();
      ++frames;
    }
    levels += static_cast<std::int64_t>(session.results().size());
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_level"] = benchmark::Counter(
      static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(levels, 1)));
}
BENCHMARK(BM_BotPlaysALevel)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
