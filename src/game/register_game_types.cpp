/*
 * Ties the text names used in content to the C++ classes behind them. Component classes go to the
 * engine's registry and data records to the asset database, so an entry pairs a template argument
 * with a string, and the string is the half that content depends on. Helpers for the runner, the
 * track and the ambiance add their own groups to the same two places. The function keeps no state
 * and returns nothing; its whole effect is what it leaves in the registry and the database.
 */
#include "game/register_game_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "game/ambiance/register_ambiance_types.h"
#include "game/level/random_spawn_items.h"
#include "game/level/rich_level_object.h"
#include "game/level/section.h"
#include "game/meta/chest_room_controller.h"
#include "game/meta/furniture.h"
#include "game/meta/house.h"
#include "game/meta/pickup_skin_provider.h"
#include "game/meta/pickups_skin_def.h"
#include "game/meta/player_skin_def.h"
#include "game/meta/room.h"
#include "game/runner/cam_controller.h"
#include "game/runner/move_player.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/player.h"
#include "game/runner/register_runner_types.h"
#include "game/runner/register_track_types.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/score_controller.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/save/saved_data_controller.h"
#include "game/shell/analytics_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/app_settings.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def.h"
#include "game/shell/core_def_provider.h"
#include "game/shell/meta_def.h"
#include "game/shell/performance_manager.h"
#include "game/shell/progression_def.h"

namespace game {

void RegisterGameTypes(engine::Engine& engine, engine::AssetDatabase& assets) {
  // Bound by reference to the registry of the engine passed in, so the entries stay with that
  // engine after the function returns, and a second engine needs its own call.
  engine::ComponentRegistry& components = engine.registry();
  components.Register<SavedDataController>("SavedDataController");

  // The game shell and the level.
  components.Register<AppController>("AppController");
  components.Register<AppSettings>("AppSettings");
  components.Register<CoreController>("CoreController");
  components.Register<CoreDefProvider>("CoreDefProvider");
  components.Register<Section>("Section");
  components.Register<RandomSpawnItems>("RandomSpawnItems");
  components.Register<RichLevelObject>("RichLevelObject");
  // Records are data rather than parts of a scene object, so they go to the asset database.
  // AIBase, for one, reads its wealth thresholds and amounts from the ai part of a CoreDef.
  assets.RegisterRecord<CoreDef>("CoreDef");
  assets.RegisterRecord<ProgressionDef>("ProgressionDef");
  assets.RegisterRecord<MetaDef>("MetaDef");
  // PlayerSkinDef::TestPreview forces a reference to one of these on the application's skin
  // controller and then asks for a restart.
  assets.RegisterRecord<PlayerSkinDef>("PlayerSkinDef");
  // The chest room.
  components.Register<ChestRoomController>("ChestRoomController");
  assets.RegisterRecord<ChestRoomDef>("ChestRoomDef");
  assets.RegisterRecord<CurrencyReward>("CurrencyReward");
  // Skins: the pickup skins and the provider that hands their models to the run's items.
  assets.RegisterRecord<PickupsSkinDef>("PickupsSkinDef");
  components.Register<PickupSkinProvider>("PickupSkinProvider");

  // The house of the meta game.
  components.Register<House>("House");
  components.Register<Room>("Room");
  components.Register<Furniture>("Furniture");

  // What a run reports: analytics events and the frame rate that picks the quality.
  components.Register<AnalyticsController>("AnalyticsController");
  components.Register<PerformanceManager>("PerformanceManager");

  // The runner.
  components.Register<Player>("Player");
  components.Register<MovePlayer>("MovePlayer");
  components.Register<PickUpItem>("PickUpItem");
  components.Register<SwerveXInputHandler>("SwerveXInputHandler");
  components.Register<RichManagePlayer>("RichManagePlayer");
  components.Register<ScoreController>("ScoreController");
  components.Register<CamController>("CamController");
  RegisterRunnerTypes(components);
  RegisterTrackTypes(engine, assets);

  // The levels' visual themes.
  Ambiance::RegisterAmbianceTypes(components, assets);
}

}  // namespace game
