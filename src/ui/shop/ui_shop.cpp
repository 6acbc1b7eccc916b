/*
 * Runs the shop screen, where opening one tab switches the others off. OnSetup collects the tabs
 * and connects the character panels' events. Show picks a tab through lastPanel and hands it to
 * OpenPanel, which rebuilds its grid, selects the worn skin and aims the camera. Hide takes back
 * the camera and player changes made by Show, and Close adds the return to the main menu.
 */
#include "ui/shop/ui_shop.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/cam_controller.h"
#include "game/runner/player.h"
#include "game/save/saved_data_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "ui/ui_main_menu.h"

namespace game {

namespace {
CoreController* CoreOf(AppController* app) {
  return app != nullptr ? app->coreGame.Get() : nullptr;
}
}  // namespace

void UIShop::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("characPanels", characPanels);
  v("vehiclePanel", vehiclePanel);
  v("worldScene", worldScene);
  v("mainMenu", mainMenu);
  v("shopCamTrigger", shopCamTrigger);
  v("playerShopMode", playerShopMode);
}

void UIShop::OnSetup() {
  // The screen is a template of its own, which cannot name the menu beside it.
  if (!mainMenu) {
    engine::SceneObject* top = &object();
    while (top->parent() != nullptr)
      top = top->parent();
    const auto menus = top->GetComponentsInChildren<UIMainMenu>(true);
    if (!menus.empty())
      mainMenu = menus.front();
  }
  allPanels.clear();
  for (UISkinsSubPanelBase* panel : object().GetComponentsInChildren<UISkinsSubPanelBase>(true)) {
    allPanels.emplace_back(panel);
    panel->Setup(appController.Get());
  }
  lastPanel = allPanels.empty() ? nullptr : allPanels.front().Get();
  for (const auto& ref : characPanels) {
    if (UICharacPanel* panel = ref.Get()) {
      panel->onSelectionChanged.Add(this, [this] { OnCharacSelectionChanged(); });
      panel->onGachaComplete.Add(this, [this] { OnGachaComplete(); });
    }
  }
  if (UIShopScene* scene = worldScene.Get()) {
    scene->object().SetActive(false);
    scene->Setup(appController.Get());
  }
}

// A forced tab is only recorded here and opened by Show(), unless it is the item-sets tab with its
// feature off, when the first character panel takes its place.
void UIShop::Show(UISkinsSubPanelBase* forcePanel) {
  if (forcePanel != nullptr)
    lastPanel = forcePanel;
  Show();
}

void UIShop::Show() {
  closing_ = false;
  // The screen has to be shown before a tab is opened: a panel's Refresh does nothing while
  // inactive in the hierarchy, and OpenPanel frames the camera only on an active screen.
  UIMenu::Show();
  if (UIShopScene* scene = worldScene.Get())
    scene->object().SetActive(true);
  // Must run before lastPanel is read below, since it may replace it.
  HideItemSetsWhenOff();
  CoreController* core = CoreOf(appController.Get());
  if (UISkinsSubPanelBase* panel = lastPanel.Get()) {
    OpenPanel(panel);  // frames the camera for its tab
  } else if (!shopCamTrigger.empty() && core != nullptr && core->cam) {
    core->cam->ShopCam(shopCamTrigger);
  }
  if (playerShopMode && core != nullptr) {
    if (Player* player = core->CurrentPlayer())
      player->ShopSkinMode();
  }
  if (AppController* app = appController.Get()) {
    if (SavedDataController* saved = app->savedDataController.Get()) {
      saved->SavedData().autoOpenShop = false;
      saved->SaveData();
    }
  }
}

void UIShop::HideItemSetsWhenOff() {
  UIPickupsPanel* items = vehiclePanel.Get();
  if (items == nullptr)
    return;
  const bool on = ABFeaturesController::IsActive(engine(), ABFeatures::Pickups_Skins);
  if (engine::Animator* tab = items->buttonAnim.Get())
    tab->object().SetActive(on);
  // With no character panel either, lastPanel becomes null and Show falls back to the shop's own
  // camera trigger.
  if (!on && lastPanel.Get() == items)
    lastPanel = characPanels.empty() ? nullptr : characPanels.front().Get();
}

void UIShop::OpenPanel(UISkinsSubPanelBase* panel) {
  if (panel == nullptr)
    return;
  for (const auto& ref : allPanels) {
    UISkinsSubPanelBase* other = ref.Get();
    if (other == nullptr)
      continue;
    other->object().SetActive(false);
    if (other != panel)
      other->OnHide();
  }
  panel->object().SetActive(true);
  // The order matters: Refresh needs the panel active and rebuilds the slots, and SelectCurrent
  // then searches those slots for the worn skin.
  panel->Refresh(true);
  panel->SelectCurrent();
  panel->OnShow();
  lastPanel = panel;
  if (UIShopScene* scene = worldScene.Get())
    scene->PreviewCurrent();
  if (object().activeInHierarchy())
    FrameCamera(*panel);
}

void UIShop::FrameCamera(const UISkinsSubPanelBase& panel) {
  const std::string& trigger = panel.shopCamTrigger.empty() ? shopCamTrigger : panel.shopCamTrigger;
  CoreController* core = CoreOf(appController.Get());
  if (!trigger.empty() && core != nullptr && core->cam)
    core->cam->ShopCam(trigger);
}

void UIShop::Hide() {
  // Read before the base hides the screen, so that hiding a shop that was not shown leaves the
  // camera and player alone.
  const bool wasShown = object().activeInHierarchy();
  UIMenu::Hide();
  AppController* app = appController.Get();
  if (!wasShown || app == nullptr)
    return;
  if (UISkinsSubPanelBase* panel = lastPanel.Get())
    panel->OnHide();
  if (UIShopScene* scene = worldScene.Get())
    scene->object().SetActive(false);
  CoreController* core = CoreOf(app);
  if (core == nullptr)
    return;
  if (core->cam)
    core->cam->ExitShop();
  if (Player* player = core->CurrentPlayer())
    player->ExitShopSkinMode();
}

void UIShop::Close() {
  if (closing_ || !object().activeInHierarchy())
    return;  // a second tap during the hide animation
  // Stays set until the next Show, so closing runs once per opening even while the object is still
  // active.
  closing_ = true;
  Hide();
  if (UIMainMenu* menu = mainMenu.Get())
    menu->Show();
}

bool UIShop::OnBack() {
  Close();
  return true;
}

void UIShop::OnGachaComplete() {
  if (UIShopScene* scene = worldScene.Get())
    scene->PlayGachaCompleteFx();
}

// The preview takes the controller's current skin, not the selected one, so selecting a locked
// character leaves the worn one on show.
void UIShop::OnCharacSelectionChanged() {
  UIShopScene* scene = worldScene.Get();
  AppController* app = appController.Get();
  if (scene != nullptr && app != nullptr)
    scene->CreateCurrentPlayer(app->GetPlayerSkinController().GetCurrent());
}

}  // namespace game
