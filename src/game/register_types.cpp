#include "game/register_types.h"

#include "engine/asset_database.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "game/level/random_spawn_items.h"
#include "game/level/rich_level_object.h"
#include "game/level/section.h"
#include "game/runner/cam_controller.h"
#include "game/runner/move_player.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/score_controller.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/save/saved_data_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/app_settings.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def.h"
#include "game/shell/core_def_provider.h"
#include "game/shell/meta_def.h"
#include "game/shell/progression_def.h"
#include "meta/player_skin_def.h"
#include "services/ab_feature_disabler.h"
#include "services/ab_features_controller.h"
#include "services/material_ab_test.h"
#include "toolkit/ab_features_def.h"
#include "toolkit/generic_prefab_spawner.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"
#include "toolkit/toolkit_ab_cohort_provider.h"
#include "toolkit/vibration_manager.h"

namespace game {

void RegisterAllTypes(engine::Engine& engine, engine::AssetDatabase& assets) {
  engine::ComponentRegistry& components = engine.registry();
  engine::RegisterEngineTypes(components, assets);
  components.Register<toolkit::PooledObject>("PooledObject");
  components.Register<toolkit::PoolsManager>("PoolsManager");
  components.Register<SavedDataController>("SavedDataController");

  // The game shell and the level.
  components.Register<AppController>("AppController");
  components.Register<AppSettings>("AppSettings");
  components.Register<CoreController>("CoreController");
  components.Register<CoreDefProvider>("CoreDefProvider");
  components.Register<Section>("Section");
  components.Register<RandomSpawnItems>("RandomSpawnItems");
  components.Register<RichLevelObject>("RichLevelObject");
  components.Register<toolkit::PrefabSpawner>("PrefabSpawner");
  assets.RegisterRecord<CoreDef>("CoreDef");
  assets.RegisterRecord<ProgressionDef>("ProgressionDef");
  assets.RegisterRecord<MetaDef>("MetaDef");
  assets.RegisterRecord<PlayerSkinDef>("PlayerSkinDef");

  // The runner.
  components.Register<Player>("Player");
  components.Register<MovePlayer>("MovePlayer");
  components.Register<PickUpItem>("PickUpItem");
  components.Register<SwerveXInputHandler>("SwerveXInputHandler");
  components.Register<RichManagePlayer>("RichManagePlayer");
  components.Register<ScoreController>("ScoreController");
  components.Register<CamController>("CamController");

  // A/B features and haptics.
  components.Register<ABFeaturesController>("ABFeaturesController");
  components.Register<ABFeatureDisabler>("ABFeatureDisabler");
  components.Register<MaterialABTest>("MaterialABTest");
  components.Register<toolkit::ToolkitABCohortProvider>("ToolkitABCohortProvider");
  components.Register<toolkit::VibrationManager>("VibrationManager");
  assets.RegisterRecord<toolkit::ABFeaturesDef>("ABFeaturesDef");
  assets.RegisterRecord<toolkit::ABCohortsDef>("ABCohortsDef");
}

}  // namespace game
