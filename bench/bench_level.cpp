// Level preparation on the shipped content. Targets: generating a 30-unit level (the
// generator alone) in 20 us or less; instantiating the heaviest section template in 2 ms
// or less (one section is instantiated per frame during a warm-up). The warm-up benchmark
// reports how many frames a 30-unit level takes to become playable.

#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/level/level_generator.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def.h"
#include "game/shell/core_def_provider.h"
#include "game/shell/progression_def.h"
#include "host/register_all_types.h"

namespace {

// The shipped content, loaded once. Assets of other kinds that fail to load do not
// matter here; the tuning and the sections must load.
struct Content {
  Content() {
    engine.log().SetStderrEnabled(false);
    game::RegisterAllTypes(engine, assets);
    for (const auto& e : assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content")) {
      if (e.file.rfind("sections/", 0) == 0 || e.file.rfind("tuning/", 0) == 0)
        std::fprintf(stderr, "content error: %s\n", e.ToString().c_str());
    }
    core = assets.Find<game::CoreDef>("tuning/core");
    // A 30-unit level with the late game's difficulty pool.
    progressionEntry.path = progressionEntry.name = "bench/progression";
    auto progressionAsset = std::make_unique<engine::RecordAsset<game::ProgressionDef>>();
    progressionAsset->value = *core->GetProgression();
    game::LevelDef level = progressionAsset->value.levels.back();
    level.sectionCount = 30;
    progressionAsset->value.levels = {level};
    progressionEntry.asset = std::move(progressionAsset);
    thirtyUnits = *core;
    engine::AssetRef<game::ProgressionDef> ref;
    ref.Assign(&progressionEntry);
    thirtyUnits.SetProgression(ref);
  }
  static Content& Get() {
    static Content content;
    return content;
  }
  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  const game::CoreDef* core = nullptr;
  engine::AssetEntry progressionEntry;
  game::CoreDef thirtyUnits;
};

void BM_GenerateLevel30Units(benchmark::State& state) {
  Content& c = Content::Get();
  std::int32_t seed = 1;
  std::size_t sections = 0;
  for (auto _ : state) {
    toolkit::SeededRandom random(seed++);
    const game::SectionList level =
        game::LevelGenerator::GenerateLevel(c.thirtyUnits, 40, random, nullptr, nullptr, false, {});
    sections = level.size();
    benchmark::DoNotOptimize(level.data());
  }
  state.counters["templates"] = static_cast<double>(sections);
}
BENCHMARK(BM_GenerateLevel30Units);

std::size_t CountObjects(const engine::SceneObject& root) {
  std::size_t n = 0;
  root.WalkSubtree(true, [&](const engine::SceneObject&) {
    ++n;
    return true;
  });
  return n;
}

void BM_InstantiateHeaviestSection(benchmark::State& state) {
  Content& c = Content::Get();
  const game::ProgressionDef& progression = *c.core->GetProgression();
  game::SectionList all = progression.sections;
  all.insert(all.end(), {progression.GroundLeft, progression.GroundRight, progression.SafeZone,
                         progression.initialSection, progression.finalSection});
  const engine::SceneObject* heaviest = nullptr;
  for (const auto& s : all) {
    if (s && (heaviest == nullptr || CountObjects(s->object()) > CountObjects(*heaviest)))
      heaviest = &s->object();
  }
  engine::SceneObject* container = c.engine.CreateObject("track");
  for (auto _ : state) {
    engine::SceneObject* copy = c.engine.Instantiate(*heaviest, &container->transform());
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    c.engine.DestroyNow(copy);
    c.engine.RunFrame();
    state.ResumeTiming();
  }
  state.SetLabel(heaviest->name());
  state.counters["objects"] = static_cast<double>(CountObjects(*heaviest));
  c.engine.DestroyNow(container);
}
BENCHMARK(BM_InstantiateHeaviestSection)->Unit(benchmark::kMicrosecond);

// A whole warm-up of a 30-unit level through the run controller of the main scene; the
// frames it takes are the level's loading time in frames.
void BM_Warmup30Units(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto content = std::make_unique<Content>();
    engine::Engine& engine = content->engine;
    engine::AssetDatabase& assets = content->assets;
    engine::SceneObject* run = engine.CreateObject("Run");
    run->SetActive(false);
    run->AddComponent<game::CoreDefProvider>()->coreDef.Assign(assets.FindEntry("tuning/core"));
    auto* controller =
        engine.CreateObject("CoreController", run)->AddComponent<game::CoreController>();
    controller->def.Assign(assets.FindEntry("tuning/core"));
    controller->SetDynamicCont(&engine.CreateObject("Dynamic", run)->transform());
    run->SetActive(true);
    engine::AssetRef<game::PlayerSkinDef> skin;
    skin.Assign(assets.FindEntry("skins/runner_default"));
    controller->SetPlayerSkin(skin);
    toolkit::SeededRandom random(7);
    const game::SectionList level = game::LevelGenerator::GenerateLevel(
        content->thirtyUnits, 40, random, nullptr, nullptr, false, {});
    // The middle of the level, between the ends the controller adds itself.
    controller->debugForcedLevel.assign(level.begin() + 1, level.end() - 1);
    state.ResumeTiming();
    controller->Warmup(40);
    for (frames = 0; !controller->IsReadyToPlay() && frames < 1000; ++frames)
      engine.RunFrame();
    state.PauseTiming();
    state.counters["templates"] = static_cast<double>(controller->CurrentLevelPrefabs().size());
    engine.Shutdown();
    content.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_Warmup30Units)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
