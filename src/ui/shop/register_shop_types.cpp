/*
 * Ties the shop's component classes to the strings content uses for them; the screens'
 * registration calls it, so shop types need no second call at start-up.
 */
#include "ui/shop/register_shop_types.h"

#include "engine/content/component_registry.h"
#include "game/shell/app_controller.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/shop/free_coins_rv_button.h"
#include "ui/shop/ui_charac_panel.h"
#include "ui/shop/ui_pickups_panel.h"
#include "ui/shop/ui_shop.h"
#include "ui/shop/ui_shop_scene.h"
#include "ui/ui_main_menu.h"

namespace game {

void RegisterShopTypes(engine::ComponentRegistry& components) {
  components.Register<UIShop>("UIShop");
  components.Register<UIShopScene>("UIShopScene");
  components.Register<UICharacPanel>("UICharacPanel");
  // Panels and slots are separate components, so each has its own entry.
  components.Register<UICharacSlot>("UICharacSlot");
  components.Register<UIPickupsPanel>("UIPickupsPanel");
  components.Register<UIVehicleSlot>("UIVehicleSlot");
  components.Register<FreeCoinsRVButton>("FreeCoinsRVButton");
}

}  // namespace game
