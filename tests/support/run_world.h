/*
 * Wires a minimal set of game definitions together in memory, reading no content folder.
 * Constructing the world links the core record to the progression record and the skin to a freshly
 * built player template. Tests then fill the section pool through AddSection and shape levels with
 * Level. The templates come from the one engine held here and are linked by plain pointers, so the
 * world has to outlive whatever uses them.
 */
#pragma once
// A small run world for the shell and level tests: an engine, a progression whose section
// templates the test adds, a CoreDef pointing at it, a player template and skin, and a
// switchable feature set.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/level/section.h"
#include "game/meta/player_skin_def.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/shell/core_def.h"
#include "game/shell/core_def_provider.h"
#include "game/shell/progression_def.h"
#include "services/feature_query.h"
#include "support/layer_types.h"
#include "support/record_entry.h"

namespace game::testing {

// Features switched on by name.
class FeatureSet final : public IFeatureQuery {
 public:
  bool IsFeatureActive(std::string_view id, bool /*useCache*/) override {
    // The set is read on each call and the cache flag is ignored, so a change to `on` counts at
    // once. Its default ordering cannot look up a string_view, hence the temporary string.
    return on.contains(std::string(id));
  }
  std::set<std::string> on;
};

struct RunWorld {
  RunWorld() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    fs_test::RegisterTypesUpToGame(engine, assets);
    core.value->SetProgression(progression.Ref());
    core.value->player.richValueStart = 20;
    core.value->textByRich.Add(0, TypeRich{"BROKE", "tier_broke", glm::vec4(1)});
    playerTemplate = BuildPlayerTemplate();
    // Reads playerTemplate, so the template has to be built first.
    skin.value->prefab = playerTemplate->GetComponent<Player>();
  }
  // Detaches the sink while both it and the engine still exist; the log would otherwise keep a
  // pointer to it during teardown.
  ~RunWorld() { engine.log().RemoveSink(&capture); }

  ProgressionDef& Progression() { return *progression.value; }
  CoreDef& Core() { return *core.value; }

  // A section template `length` long along z, its exit marker at the end.
  Section* MakeSection(const std::string& name, int difficulty, int units = 1,
                       bool differentPath = false, float length = 10, float exitYaw = 0) {
    engine::SceneObject* root = engine.CreateTemplateObject(name);
    auto* s = root->AddComponent<Section>();
    s->difficulty = difficulty;
    s->sectionCountNormalSection = units;
    s->differentPath = differentPath;
    engine::SceneObject* end = engine.CreateTemplateObject("End", root);
    // The marker is a child of the section, so its offset and yaw are relative to the section's
    // root: the default length puts the exit at (0, 0, 10).
    end->transform().SetLocalPosition({0, 0, length});
    end->transform().SetLocalEulerAngles({0, exitYaw, 0});
    s->endLevel = &end->transform();
    return s;
  }
  // Adds a drawable template to the progression's pool.
  Section* AddSection(const std::string& name, int difficulty, int units = 1,
                      bool differentPath = false) {
    Section* s = MakeSection(name, difficulty, units, differentPath);
    // MakeSection alone leaves the pool untouched; a section made that way is not in the
    // progression until it is added here.
    Progression().sections.emplace_back(s);
    return s;
  }
  // Fields not set here keep LevelDef's defaults, and the caller has to put the returned level
  // where it is needed.
  static LevelDef Level(int levelCount, int sectionCount, std::vector<DifficultyPoolElem> pool) {
    LevelDef level;
    level.levelCount = levelCount;
    level.sectionCount = sectionCount;
    level.randomDiffPool = std::move(pool);
    return level;
  }

  engine::SceneObject* BuildPlayerTemplate() {
    engine::SceneObject* root = engine.CreateTemplateObject("Runner");
    auto* player = root->AddComponent<Player>();
    auto* mover = root->AddComponent<MovePlayer>();
    auto* rich = root->AddComponent<RichManagePlayer>();
    engine::SceneObject* toMove = engine.CreateTemplateObject("ToMove", root);
    mover->toMove = toMove;
    // The swerve handler sits on the moved child, not on the root with the other components, so
    // the mover needs this explicit link.
    mover->swerveInput = toMove->AddComponent<SwerveXInputHandler>();
    player->movePlayer = mover;
    player->richManagePlayer = rich;
    return root;
  }

  // Members are destroyed in reverse order: capture outlives the engine that logs to it, and
  // assets, built from the engine, goes before it.
  engine::CaptureSink capture;
  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  RecordEntry<ProgressionDef> progression{"tuning/progression"};
  RecordEntry<CoreDef> core{"tuning/core"};
  RecordEntry<PlayerSkinDef> skin{"skins/runner"};
  engine::SceneObject* playerTemplate = nullptr;
  FeatureSet features;
};

}  // namespace game::testing
