// The house in the menu scene of the shipped game. Targets: building the house (the
// rebuild every return to the menu does: the old house destroyed, the template copied,
// every room set to its saved level) in 3 ms or less; showing the house screen and hiding
// it again, 100 times, leaves no more live objects than before (counter objectGrowth,
// reported per 100 rounds; the target is 0).

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/meta/house.h"
#include "game/meta/house_building_controller.h"
#include "game/meta/room.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "host/game_host.h"
#include "host/replayable_game.h"
#include "ui/ui_house.h"
#include "ui/ui_main_menu.h"

namespace {

// The shipped game in its menu, the level ready, a few rooms bought.
struct MenuScene {
  MenuScene() {
    if (game.host() == nullptr || !game.host()->StartScene("main", error))
      return;
    engine = &game.host()->engine();
    app = engine->FindObjectOfType<game::AppController>();
    for (int i = 0; i < 600 && !app->coreGame->IsReadyToPlay(); ++i)
      engine->RunFrame();
    house = &app->GetHouseBuildingController();
    for (const char* id : {"living_room", "kitchen", "bedroom"})
      house->GetRoomData(id).currentLevel = 2;
    house->UpdateHouse();
    if (auto* menu = engine->FindObjectOfType<game::UIMainMenu>())
      screen = menu->houseMenu.Get();
  }
  [[nodiscard]] bool ready(benchmark::State& state) const {
    if (app == nullptr || screen == nullptr || house->CurrentHouse() == nullptr) {
      state.SkipWithError(("the main scene did not start: " + error).c_str());
      return false;
    }
    return true;
  }

  game::ReplayableGame game{std::string(FS_SOURCE_DIR) + "/content"};
  std::string error;
  engine::Engine* engine = nullptr;
  game::AppController* app = nullptr;
  game::HouseBuildingController* house = nullptr;
  game::UIHouse* screen = nullptr;
};

void BM_BuildHouse(benchmark::State& state) {
  MenuScene scene;
  if (!scene.ready(state))
    return;
  for (auto _ : state) {
    scene.house->Init(scene.app->houseCont.Get());
    benchmark::DoNotOptimize(scene.house->CurrentHouse());
  }
  state.counters["rooms"] = static_cast<double>(scene.house->CurrentHouse()->Rooms().size());
}
BENCHMARK(BM_BuildHouse)->Unit(benchmark::kMillisecond);

// One round: the camera to the house and its screen in, a room's close-up and back, the
// screen out and the camera back, a few frames each way.
void ShowAndHide(MenuScene& scene) {
  scene.app->ShowHouse();
  scene.screen->Show();
  scene.engine->RunFrame();
  game::Room* room = scene.house->CurrentHouse()->FindRoom("kitchen");
  room->Select();
  scene.engine->RunFrame();
  scene.house->QuitRoom();
  scene.screen->Hide();
  scene.app->HideHouse();
  scene.engine->RunFrame();
}

void BM_ShowAndHideHouse100Times(benchmark::State& state) {
  MenuScene scene;
  if (!scene.ready(state))
    return;
  ShowAndHide(scene);  // first-use allocations (pools, effect copies) out of the count
  for (int i = 0; i < 30; ++i)
    scene.engine->RunFrame();
  std::int64_t growth = 0;
  for (auto _ : state) {
    const auto before = static_cast<std::int64_t>(scene.engine->objectCount());
    for (int round = 0; round < 100; ++round)
      ShowAndHide(scene);
    for (int i = 0; i < 30; ++i)
      scene.engine->RunFrame();  // the hidden rooms' delayed hides and the destroys run out
    growth = static_cast<std::int64_t>(scene.engine->objectCount()) - before;
  }
  state.counters["objectGrowth"] = static_cast<double>(growth);
}
BENCHMARK(BM_ShowAndHideHouse100Times)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
