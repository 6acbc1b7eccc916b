#pragma once
// UIHouse: the house screen, shown over the house while the camera frames it. On the
// overview the rooms' own offers (on the house) are touched; once a room is selected the
// screen offers its next step for coins (`upgradeButton`, with the price in
// `upgardePrice`) or, when the coins are short, for the "house_free_upgrade" video
// (`freeUpgradeButton`), and the way back to the overview (`backButton`). Closing leaves
// for the main menu, after an interstitial when "FS_After_House" is on; the back key goes
// back to the overview first, then closes. A video's free step goes to the room it was
// offered for, found by its id when the video ends. Content:
//   {"type": "UIHouse", "upgradeButton": "#Bottom/Upgrade",
//    "upgardePrice": "#Bottom/Upgrade/Price", "freeUpgradeButton": "#Bottom/Free",
//    "backButton": "#Back", "roomName": "#Room/Name", "roomLevel": "#Room/Level",
//    "roomDone": "#Room/Done"}
// `mainMenu` may be left empty: the main menu below the same UI root is found.

#include <string>

#include "engine/scene/ref.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/ui_menu.h"

namespace game {

class HouseBuildingController;

class UIHouse final : public UIMenu {
 public:
  static constexpr const char* kFreeUpgradePlacement = "house_free_upgrade";

  engine::Ref<UIMenu> mainMenu;
  engine::Ref<engine::SceneObject> upgradeButton;
  engine::Ref<toolkit::UIIncrementableCounter> upgardePrice;
  engine::Ref<engine::SceneObject> freeUpgradeButton;
  engine::Ref<engine::SceneObject> backButton;
  engine::Ref<engine::SceneObject> roomPanel;     // optional: the selected room's name and level
  engine::Ref<toolkit::LocalizedText> roomName;   // optional: "house_room_<id>"
  engine::Ref<toolkit::TextWrapper> roomLevel;    // optional: "house_room_level"
  engine::Ref<engine::SceneObject> roomDone;      // optional: shown at the last level
  engine::Ref<engine::SceneObject> overviewHint;  // optional: shown on the overview

  void OnSetup() override;
  void Show() override;
  using UIMenu::Hide;
  void Back();
  void Close();
  void UpgradeCurrent();
  void FreeUpgrade();
  bool OnBack() override;
  // The buttons for the selected room (see the file comment).
  void OnRoomChanged();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("Back", &UIHouse::Back);
    b.Add("Close", &UIHouse::Close);
    b.Add("UpgradeCurrent", &UIHouse::UpgradeCurrent);
    b.Add("FreeUpgrade", &UIHouse::FreeUpgrade);
  }
  void Reflect(engine::Visitor& v) override;

 private:
  [[nodiscard]] HouseBuildingController* Controller() const;
  void DoQuit();
  void ShowRoomPanel(HouseBuildingController& house);

  engine::Connections connections_;
  bool closing_ = false;
};

}  // namespace game
