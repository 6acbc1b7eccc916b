#pragma once
// The shipped game in a hidden 540 × 960 window (physics and animation running, a player
// data folder of its own), with its shop found and helpers to open it on a tab. `root`
// is the shop's object, so the text checks of ScreensWindowTest look at the shop.

#include "app/main_scene_window.h"
#include "services/consent_popup.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/shop/ui_shop.h"
#include "ui/ui_main_menu.h"

namespace fs_test {

class ShopWindowTest : public MainSceneWindowTest {
 protected:
  void StartGame() {
    StartMainScene();
    if (IsSkipped() || HasFatalFailure())
      return;
    auto* menus = engine.FindObjectOfType<toolkit::UIMenusController>();
    const auto shops = menus != nullptr
                           ? menus->object().GetComponentsInChildren<game::UIShop>(true)
                           : std::vector<game::UIShop*>{};
    ASSERT_FALSE(shops.empty());
    shop = shops.front();
    root = &shop->object();
    menu = menus->object().GetComponentsInChildren<game::UIMainMenu>(true).front();
    // The privacy question of a first launch is answered, as a player does.
    for (int i = 0; i < 60; ++i) {
      if (auto* consent = engine.FindObjectOfType<game::ConsentPopup>())
        consent->Accept();
      Frames(1);
    }
  }
  // Opens the shop from the main menu's buttons on `panel` (or switches the open shop to
  // it) and lets it pop in.
  void OpenOn(game::UISkinsSubPanelBase* panel) {
    if (shop->object().activeSelf()) {
      shop->OpenPanel(panel);
    } else if (panel == shop->vehiclePanel.Get()) {
      menu->OpenPickupsShop();
    } else {
      shop->lastPanel = panel;
      menu->OpenShop();
    }
    Seconds(0.8);
  }

  game::UIShop* shop = nullptr;
  game::UIMainMenu* menu = nullptr;
};

}  // namespace fs_test
