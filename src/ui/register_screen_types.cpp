/*
 * Fills the engine's component registry and sprite atlas with what the game's screens need. Each
 * registration ties a string to a C++ class, and content picks the class by that string in its
 * "type" field. The shop's types are added through RegisterShopTypes, so this one call covers both
 * groups. It has to run before content that uses these names is loaded.
 */
#include "ui/register_screen_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "engine/ui/sprite_atlas.h"
#include "game/runner/player.h"
#include "game/shell/app_controller.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/icons/icon_designs.h"
#include "ui/model_picture.h"
#include "ui/shop/register_shop_types.h"
#include "ui/shop/ui_shop.h"
#include "ui/ui_chest.h"
#include "ui/ui_chest_room_keys.h"
#include "ui/ui_chest_room_popup.h"
#include "ui/ui_coins.h"
#include "ui/ui_confirm_popup.h"
#include "ui/ui_core_game.h"
#include "ui/ui_debug.h"
#include "ui/ui_debug_toggle.h"
#include "ui/ui_game_over.h"
#include "ui/ui_gauge_multiply.h"
#include "ui/ui_house.h"
#include "ui/ui_hud.h"
#include "ui/ui_level_rewards_popup.h"
#include "ui/ui_level_sections_progression.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_menu.h"
#include "ui/ui_pause_overlay.h"
#include "ui/ui_root_controller.h"
#include "ui/ui_section.h"
#include "ui/ui_settings.h"
#include "ui/ui_value_for_gauge_multiply.h"
#include "ui/ui_victory.h"
#include "ui/widgets/ui_display_on_touch.h"

namespace game {

void RegisterScreenTypes(engine::Engine& engine, engine::AssetDatabase& /*assets*/) {
  engine::ComponentRegistry& components = engine.registry();
  // The icons are drawn by code, not loaded from picture files; each goes by its name in the
  // table, such as "coin" or "sound-on".
  engine.spriteAtlas().AddIcons(IconDesigns());
  components.Register<UIDisplayOnTouch>("UIDisplayOnTouch");

  // The menu framework's game side.
  components.Register<UIMenu>("UIMenu");
  // The string is independent of the C++ name: a class can be renamed freely, but a changed string
  // no longer matches the content that uses it.
  components.Register<UIRootController>("UIRootController");

  // The screens of the core loop.
  components.Register<UIMainMenu>("UIMainMenu");
  // The main menu's bar toward the next world.
  components.Register<UIAmbiancesProgression>("UIAmbiancesProgression");
  components.Register<UIAmbiancesProgressionLevel>("UIAmbiancesProgressionLevel");
  components.Register<UICoreGame>("UICoreGame");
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
  // After a win: the level rewards and the chest room.
  components.Register<UILevelRewardsPopup>("UILevelRewardsPopup");
  components.Register<UIChestRoomPopup>("UIChestRoomPopup");
  components.Register<UIChest>("UIChest");

  // The house screen.
  components.Register<UIHouse>("UIHouse");

  // Settings and the debug panel.
  components.Register<UISettings>("UISettings");
  // Registered with no build condition, so the debug names are known in every build that runs this
  // function.
  components.Register<UIDebug>("UIDebug");
  components.Register<UIDebugToggle>("UIDebugToggle");
  components.Register<UIPauseOverlay>("UIPauseOverlay");

  // The shop (characters, item sets, the draw).
  RegisterShopTypes(components);
  // Not tied to one screen: the component goes on whichever element should show a model.
  components.Register<ModelPicture>("ModelPicture");
}

}  // namespace game
