// Switching the level's theme on the shipped content. Target: 1 ms or less for one switch,
// the special materials' recolouring and the decoration's answer included.
//
// The warm-up switches the theme after it has released the last level and before it makes
// the new one, so its sections take the theme as they are created. Measured here is the
// harder case: a switch with a whole 30-unit level standing, each of its prop spawners
// trading its prop for the new theme's (from the pools) and each shown or hidden element
// answering.

#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/ambiance/ambiance_prefab_spawner.h"
#include "game/level/level_generator.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def.h"
#include "game/shell/core_def_provider.h"
#include "game/shell/progression_def.h"
#include "host/register_all_types.h"
#include "toolkit/pools_manager.h"

namespace {

struct ThemedLevel {
  ThemedLevel() {
    engine.log().SetStderrEnabled(false);
    game::RegisterAllTypes(engine, assets);
    for (const auto& e : assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content"))
      std::fprintf(stderr, "content error: %s\n", e.ToString().c_str());
    engine.CreateObject("PoolsManager")->AddComponent<toolkit::PoolsManager>();
    engine.CreateObject("Environment")->AddComponent<engine::RenderSettings>();
    engine::SceneObject* themes = engine.CreateObject("Ambiance");
    themes->SetActive(false);
    ambiance = themes->AddComponent<game::Ambiance::AmbianceController>();
    ambiance->ambiancesDef.Assign(assets.FindEntry("ambiance/ambiances"));
    ambiance->skyMatRef.Assign(assets.FindEntry("materials/sky"));
    ambiance->changeAmbianceSectionCount = 4;
    themes->SetActive(true);

    engine::SceneObject* run = engine.CreateObject("Run");
    run->SetActive(false);
    run->AddComponent<game::CoreDefProvider>()->coreDef.Assign(assets.FindEntry("tuning/core"));
    core = engine.CreateObject("CoreController", run)->AddComponent<game::CoreController>();
    core->def.Assign(assets.FindEntry("tuning/core"));
    core->SetDynamicCont(&engine.CreateObject("Dynamic", run)->transform());
    run->SetActive(true);
    engine::AssetRef<game::PlayerSkinDef> skin;
    skin.Assign(assets.FindEntry("skins/runner_default"));
    core->SetPlayerSkin(skin);

    // A 30-unit level of the late game's pool.
    const game::CoreDef* def = assets.Find<game::CoreDef>("tuning/core");
    progressionEntry.path = progressionEntry.name = "bench/progression";
    auto progression = std::make_unique<engine::RecordAsset<game::ProgressionDef>>();
    progression->value = *def->GetProgression();
    game::LevelDef level = progression->value.levels.back();
    level.sectionCount = 30;
    progression->value.levels = {level};
    progressionEntry.asset = std::move(progression);
    game::CoreDef thirtyUnits = *def;
    engine::AssetRef<game::ProgressionDef> ref;
    ref.Assign(&progressionEntry);
    thirtyUnits.SetProgression(ref);
    toolkit::SeededRandom random(7);
    const game::SectionList sections =
        game::LevelGenerator::GenerateLevel(thirtyUnits, 40, random, nullptr, nullptr, false, {});
    core->debugForcedLevel.assign(sections.begin() + 1, sections.end() - 1);
    core->Warmup(40);
    for (int frames = 0; !core->IsReadyToPlay() && frames < 1000; ++frames)
      engine.RunFrame();
  }
  ~ThemedLevel() { engine.Shutdown(); }

  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  engine::AssetEntry progressionEntry;
  game::Ambiance::AmbianceController* ambiance = nullptr;
  game::CoreController* core = nullptr;
};

void BM_SwitchAmbianceWithALevelStanding(benchmark::State& state) {
  ThemedLevel level;
  const auto spawners =
      level.core->object().parent()->GetComponentsInChildren<game::Ambiance::AmbiancePrefabSpawner>(
          true);
  // One block after another: every switch brings a theme unlike the last.
  std::int64_t levelIdx = 0;
  for (auto _ : state) {
    levelIdx += level.ambiance->changeAmbianceSectionCount;
    level.ambiance->SetLevelIdx(levelIdx, false, true, false);
  }
  state.counters["propSpawners"] = static_cast<double>(spawners.size());
  state.counters["specialMaterials"] = static_cast<double>(level.ambiance->SpecialMatCount());
}
BENCHMARK(BM_SwitchAmbianceWithALevelStanding)->Unit(benchmark::kMicrosecond);

}  // namespace
