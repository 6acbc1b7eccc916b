// Opening and closing the shop on the shipped game, headless: the open builds the tab's
// grid (a slot per skin, taken from the pool, each with its live picture of the skin's
// template), selects the worn skin and frames the camera; the close hides it again.
// Target: 4 ms of CPU or less per open and close after the first, and no growth in live
// objects over 100 cycles. Counters: "first_open_ms" (the first open, which creates the
// slots and their pictures) and "objects_growth" (live objects after the cycles less
// before them).

#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "host/replayable_game.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/shop/ui_shop.h"

namespace {

// Frames until the hide animation has switched the shop off.
void SettleClosed(engine::Engine& engine, game::UIShop& shop) {
  for (int i = 0; i < 120 && shop.object().activeSelf(); ++i)
    engine.RunFrame();
}

void BM_OpenAndCloseTheShop(benchmark::State& state) {
  game::ReplayableGame game(std::string(FS_SOURCE_DIR) + "/content");
  std::string error;
  if (!game.host() || !game.host()->StartScene("main", error)) {
    for (const std::string& e : game.errors())
      std::fprintf(stderr, "%s\n", e.c_str());
    state.SkipWithError(("the game did not start " + error).c_str());
    return;
  }
  engine::Engine& engine = game.host()->engine();
  auto* app = engine.FindObjectOfType<game::AppController>();
  for (int i = 0; i < 600 && !(app->coreGame && app->coreGame->IsReadyToPlay()); ++i)
    engine.RunFrame();
  auto* menus = engine.FindObjectOfType<toolkit::UIMenusController>();
  const auto shops = menus != nullptr ? menus->object().GetComponentsInChildren<game::UIShop>(true)
                                      : std::vector<game::UIShop*>{};
  if (shops.empty()) {
    state.SkipWithError("the scene has no shop");
    return;
  }
  game::UIShop& shop = *shops.front();

  const auto start = std::chrono::steady_clock::now();
  shop.Show();
  shop.Hide();
  const double firstMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  SettleClosed(engine, shop);
  engine.RunFrame();
  const std::size_t objectsBefore = engine.objectCount();

  for (auto _ : state) {
    shop.Show();
    shop.Hide();
    state.PauseTiming();
    SettleClosed(engine, shop);
    state.ResumeTiming();
  }
  engine.RunFrame();
  state.counters["first_open_ms"] = firstMs;
  state.counters["objects_growth"] =
      static_cast<double>(engine.objectCount()) - static_cast<double>(objectsBefore);
}
BENCHMARK(BM_OpenAndCloseTheShop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->MeasureProcessCPUTime();

}  // namespace
