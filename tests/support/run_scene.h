#pragma once
// The run objects of the main scene, built in code over a RunWorld: a CoreDefProvider and
// the pickup-skin provider above the run controller (with its score controller and camera
// rig) and the dynamic container; optionally the saved data, the settings and the
// application controller, with a player data folder of their own.

#include <optional>
#include <string>
#include <vector>

#include "game/meta/pickup_skin_provider.h"
#include "game/runner/cam_controller.h"
#include "game/runner/score_controller.h"
#include "game/save/saved_data_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/app_settings.h"
#include "game/shell/core_controller.h"
#include "game/shell/meta_def.h"
#include "support/player_data.h"
#include "support/run_world.h"

namespace game::testing {

struct RunScene {
  explicit RunScene(RunWorld& world, bool withApp = false) : w(world) {
    engine::Engine& e = w.engine;
    if (withApp) {
      data.emplace(e);
      saved = e.CreateObject("SavedDataController")->AddComponent<SavedDataController>();
      meta.value->playerSkins = {w.skin.Ref()};
    }
    engine::SceneObject* run = e.CreateObject("Run");
    run->SetActive(false);
    run->AddComponent<CoreDefProvider>()->coreDef = w.core.Ref();
    pickupSkins = run->AddComponent<PickupSkinProvider>();
    engine::SceneObject* coreObject = e.CreateObject("CoreController", run);
    core = coreObject->AddComponent<CoreController>();
    score = coreObject->AddComponent<ScoreController>();
    cam = e.CreateObject("CameraRig", run)->AddComponent<CamController>();
    dynamic = e.CreateObject("Dynamic", run);
    core->def = w.core.Ref();
    core->scoreController = score;
    core->cam = cam;
    core->pickupSkinProvider = pickupSkins;
    core->SetDynamicCont(&dynamic->transform());
    run->SetActive(true);
    if (withApp) {
      engine::SceneObject* appObject = e.CreateObject("AppController");
      appObject->SetActive(false);
      app = appObject->AddComponent<AppController>();
      app->coreGame = core;
      app->savedDataController = saved;
      app->metaDef = meta.Ref();
      appObject->SetActive(true);
    } else {
      core->SetPlayerSkin(w.skin.Ref());
    }
  }
  ~RunScene() {
    w.engine.Shutdown();
    w.engine.platform() = {};
  }

  // Runs frames until the character is ready (at most `limit`); returns the frames run.
  int RunUntilReady(int limit = 200) {
    int frames = 0;
    while (!core->IsReadyToPlay() && frames < limit) {
      w.engine.RunFrame();
      ++frames;
    }
    return frames;
  }
  void Prepare(std::int64_t levelIdx) {
    core->Warmup(levelIdx);
    RunUntilReady();
  }
  std::vector<std::string> PrefabNames() const {
    std::vector<std::string> names;
    for (const auto& s : core->CurrentLevelPrefabs())
      names.push_back(s ? s->object().name() : "<none>");
    return names;
  }

  RunWorld& w;
  std::optional<fs_test::PlayerData> data;  // with the application only
  RecordEntry<MetaDef> meta{"tuning/meta"};
  SavedDataController* saved = nullptr;
  AppController* app = nullptr;
  CoreController* core = nullptr;
  ScoreController* score = nullptr;
  CamController* cam = nullptr;
  PickupSkinProvider* pickupSkins = nullptr;  // on the run object, above the items
  engine::SceneObject* dynamic = nullptr;
};

}  // namespace game::testing
