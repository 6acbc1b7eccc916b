#pragma once
// UIShop: the shop screen, a set of tabs (UISkinsSubPanelBase: characters, item sets).
// Opening it shows the tab used last, turns the camera to the shop framing and puts the
// level's character in its shop pose; closing it undoes both and goes back to the main
// menu. Showing the shop clears the saved "open the shop by itself" flag: it has been
// seen. Content:
//   {"type": "UIShop", "characPanels": ["#Tabs/Characters"], "vehiclePanel": "#Tabs/Items",
//    "mainMenu": "#/UI/MainMenu", "shopCamTrigger": "ShopSkin", "playerShopMode": true}
// The tab buttons call OpenPanel with their panel, the close button Close.

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "ui/shop/ui_charac_panel.h"
#include "ui/shop/ui_pickups_panel.h"
#include "ui/shop/ui_shop_scene.h"
#include "ui/ui_menu.h"

namespace game {

class UIMainMenu;

class UIShop final : public UIMenu {
 public:
  std::vector<engine::Ref<UICharacPanel>> characPanels;
  engine::Ref<UIPickupsPanel> vehiclePanel;  // optional
  engine::Ref<UIShopScene> worldScene;       // optional: a separate preview of the character
  engine::Ref<UIMainMenu> mainMenu;
  std::string shopCamTrigger;  // optional
  bool playerShopMode = false;

  std::vector<engine::Ref<UISkinsSubPanelBase>> allPanels;
  engine::Ref<UISkinsSubPanelBase> lastPanel;

  void OnSetup() override;
  void Show() override;
  // Shows the shop on `forcePanel` (the item-sets button opens that tab).
  void Show(UISkinsSubPanelBase* forcePanel);
  void Hide() override;
  void OpenPanel(UISkinsSubPanelBase* panel);
  void Close();
  bool OnBack() override;

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("OpenPanel", &UIShop::OpenPanel);
    b.Add("Close", &UIShop::Close);
  }
  void Reflect(engine::Visitor& v) override;

 private:
  void OnGachaComplete();
  void OnCharacSelectionChanged();
  // The camera framing of `panel`'s tab (its own, else the shop's).
  void FrameCamera(const UISkinsSubPanelBase& panel);
  // With the feature "Pickups_Skins" off the item-sets tab is not offered.
  void HideItemSetsWhenOff();

  bool closing_ = false;
};

}  // namespace game
