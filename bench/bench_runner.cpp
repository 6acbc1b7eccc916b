// The runner simulated headless with the steering bot on the shipped game: physics, the
// runner and its wealth, items and obstacles, the camera rig and the animators, no
// rendering. Target: 10,000 simulated frames per second or more on one core. Each
// iteration plays one whole level (warm-up included) and reports the frames it simulated
// per second of wall-clock time ("frames_per_second") and the frames of the level.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/platform/temporary_folder.h"
#include "engine/random.h"
#include "game/bot/autoplay_session.h"
#include "game/host/game_host.h"

namespace {

// The shipped game scene with its own player data folder.
struct Game {
  Game() {
    engine::SetClockSeedOverride(1);
    std::vector<std::string> errors;
    host = game::GameHost::Create(game::GameHostOptions::Replayable(
                                      std::string(FS_SOURCE_DIR) + "/content", folder.path(), 1),
                                  errors);
    for (const std::string& e : errors)
      std::fprintf(stderr, "%s\n", e.c_str());
    std::string error;
    if (host && !host->StartScene("main", error))
      std::fprintf(stderr, "%s\n", error.c_str());
  }
  engine::TemporaryFolder folder{"fs-bench-runner-"};
  std::unique_ptr<game::GameHost> host;
};

void BM_BotPlaysALevel(benchmark::State& state) {
  Game game;
  if (!game.host) {
    state.SkipWithError("the game did not start");
    return;
  }
  engine::Engine& engine = game.host->engine();
  std::int64_t frames = 0;
  std::int64_t levels = 0;
  for (auto _ : state) {
    game::bot::AutoplaySession session(engine, 1, game::bot::BotOptions{1.0f, 1});
    while (session.BeforeFrame()) {
      engine.RunFrame();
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
