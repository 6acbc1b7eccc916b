// The runner simulated headless with the steering bot on the shipped game: physics, the
// runner and its wealth, items and obstacles, the camera rig and the animators, no
// rendering. Target: 10,000 simulated frames per second or more on one core. Each
// iteration plays one whole level (warm-up included) and reports the frames it simulated
// per second of wall-clock time ("frames_per_second") and the frames of the level.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "host/bot/autoplay_session.h"
#include "host/replayable_game.h"

namespace {

void BM_BotPlaysALevel(benchmark::State& state) {
  game::ReplayableGame game(std::string(FS_SOURCE_DIR) + "/content");
  std::string error;
  if (!game.host() || !game.host()->StartScene("main", error)) {
    for (const std::string& e : game.errors())
      std::fprintf(stderr, "%s\n", e.c_str());
    state.SkipWithError(("the game did not start " + error).c_str());
    return;
  }
  engine::Engine& engine = game.host()->engine();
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
