/*
 * Fills an engine's component registry and an asset database with the names content may use,
 * across the engine, the toolkit, the services, the game and its screens. A single pass does it,
 * engine types first, and the same registry and database are handed on to helpers that enter
 * further groups. Names are written without their namespace, so toolkit and game classes share one
 * flat set, and a new class should not take a bare name already in use. Content refers to the
 * strings, not to the classes: a class can be renamed in C++ freely as long as its string stays.
 */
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
#include "game/runner/register_runner_types.h"
#include "game/runner/register_track_types.h"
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
#include "services/register_services_types.h"
#include "toolkit/ab_features_def.h"
#include "toolkit/generic_prefab_spawner.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/menus/ui_menu_base.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"
#include "toolkit/toolkit_ab_cohort_provider.h"
#include "toolkit/vibration_manager.h"
#include "toolkit/widgets/hyper_link_opener.h"
#include "toolkit/widgets/place_between.h"
#include "toolkit/widgets/size_prefab_ui.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_align_to_world.h"
#include "toolkit/widgets/ui_hold_button.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "toolkit/widgets/ui_input_blocker.h"
#include "toolkit/widgets/ui_invisible_graphics.h"
#include "toolkit/widgets/ui_move_to_target.h"
#include "toolkit/widgets/ui_toggle_off_graphic.h"
#include "ui/ui_chest_room_keys.h"
#include "ui/ui_coins.h"
#include "ui/ui_confirm_popup.h"
#include "ui/ui_core_game.h"
#include "ui/ui_game_over.h"
#include "ui/ui_gauge_multiply.h"
#include "ui/ui_hud.h"
#include "ui/ui_level_sections_progression.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_menu.h"
#include "ui/ui_root_controller.h"
#include "ui/ui_section.h"
#include "ui/ui_value_for_gauge_multiply.h"
#include "ui/ui_victory.h"
#include "ui/widgets/ui_display_on_touch.h"

namespace game {

// A name can be resolved only once it has been entered, so this belongs before the loading of
// content that uses these types. The registry comes from the engine passed in, while the database
// is whichever one the caller supplies; the two must be meant for the same content.
void RegisterAllTypes(engine::Engine& engine, engine::AssetDatabase& assets) {
  engine::ComponentRegistry& components = engine.registry();
  // The engine's own types go in ahead of the game's. The helper gets both the registry and the
  // database, as do the track and services helpers further down.
  engine::RegisterEngineTypes(components, assets);
  // The class lives in the toolkit namespace, but content sees the bare name. The other toolkit
  // entries below drop the prefix in the same way.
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
  // From here to the end of the group the entries are data records, which go to the database
  // instead of the registry. A CoreDef carries the ai values from which AIBase works out what a
  // contact pays or costs.
  assets.RegisterRecord<CoreDef>("CoreDef");
  assets.RegisterRecord<ProgressionDef>("ProgressionDef");
  assets.RegisterRecord<MetaDef>("MetaDef");
  // This is the record type that a skin preview hands to the application's player skin controller.
  assets.RegisterRecord<PlayerSkinDef>("PlayerSkinDef");

  // The runner.
  components.Register<Player>("Player");
  components.Register<MovePlayer>("MovePlayer");
  components.Register<PickUpItem>("PickUpItem");
  components.Register<SwerveXInputHandler>("SwerveXInputHandler");
  components.Register<RichManagePlayer>("RichManagePlayer");
  components.Register<ScoreController>("ScoreController");
  // CamController moves its own transform after the Player it was given, preferring the object
  // that player's MovePlayer moves.
  components.Register<CamController>("CamController");
  RegisterRunnerTypes(components);
  RegisterTrackTypes(components, assets);

  // A/B features and haptics.
  components.Register<ABFeaturesController>("ABFeaturesController");
  components.Register<ABFeatureDisabler>("ABFeatureDisabler");
  components.Register<MaterialABTest>("MaterialABTest");
  components.Register<toolkit::ToolkitABCohortProvider>("ToolkitABCohortProvider");
  components.Register<toolkit::VibrationManager>("VibrationManager");
  // The two A/B definitions are records, so they go to the database, unlike the A/B components
  // just above.
  assets.RegisterRecord<toolkit::ABFeaturesDef>("ABFeaturesDef");
  assets.RegisterRecord<toolkit::ABCohortsDef>("ABCohortsDef");
  // Both the registry and the database are passed on, so names entered by this helper share the
  // flat set used here and must not clash with it.
  RegisterServicesTypes(components, assets);

  // Localization and the screen widgets.
  components.Register<toolkit::LocalizationManager>("LocalizationManager");
  components.Register<toolkit::LocalizedText>("LocalizedText");
  components.Register<toolkit::TextWrapper>("TextWrapper");
  components.Register<toolkit::UIIncrementableCounter>("UIIncrementableCounter");
  components.Register<toolkit::UIIncrementableGauge>("UIIncrementableGauge");
  components.Register<toolkit::SizePrefabUI>("SizePrefabUI");
  components.Register<toolkit::UIHoldButton>("UIHoldButton");
  components.Register<toolkit::UIToggleOffGraphic>("UIToggleOffGraphic");
  components.Register<toolkit::PlaceBetween>("PlaceBetween");
  components.Register<toolkit::HyperLinkOpener>("HyperLinkOpener");
  components.Register<toolkit::UIMoveToTarget>("UIMoveToTarget");
  components.Register<toolkit::UIAlignToWorldPosition>("UIAlignToWorldPosition");
  components.Register<toolkit::UIAlignToWorldTarget>("UIAlignToWorldTarget");
  components.Register<toolkit::UITouchable>("UITouchable");
  components.Register<toolkit::UINonDrawingGraphic>("UINonDrawingGraphic");
  components.Register<toolkit::UIInputBlocker>("UIInputBlocker");
  // A game class among the toolkit's widgets: with no prefix, the template argument resolves in
  // the enclosing game namespace.
  components.Register<UIDisplayOnTouch>("UIDisplayOnTouch");
  assets.RegisterRecord<toolkit::LocaleDef>("LocaleDef");
  assets.RegisterRecord<toolkit::LocalesList>("LocalesList");

  // The menu framework.
  components.Register<toolkit::UIMenuBase>("UIMenuBase");
  components.Register<toolkit::UIMenusController>("UIMenusController");
  components.Register<UIMenu>("UIMenu");
  components.Register<UIRootController>("UIRootController");

  // The screens of the core loop.
  components.Register<UIMainMenu>("UIMainMenu");
  components.Register<UICoreGame>("UICoreGame");
  // ScreenPilot searches for buttons with the texts UIMainMenu, UIVictory, UIGameOver and
  // UIValueForGaugeMultiply, which are spelled as the names entered here. Check the pilot when
  // changing one of these strings, because a tap that finds no button simply returns false.
  components.Register<UIVictory>("UIVictory");
  components.Register<UIGameOver>("UIGameOver");
  components.Register<UIConfirmPopup>("UIConfirmPopup");
  components.Register<UIValueForGaugeMultiply>("UIValueForGaugeMultiply");
  components.Register<UIGaugeMultiply>("UIGaugeMultiply");
  components.Register<UILevelSectionsProgression>("UILevelSectionsProgression");
  components.Register<UISection>("UISection");
  components.Register<UIHud>("UIHud");
  components.Register<UICoins>("UICoins");
  components.Register<UIChestRoomKeys>("UIChestRoomKeys");
}

}  // namespace game
