#pragma once
// UIMainMenu: the home screen between runs. It shows the level to play, the best score
// and the build version; the play button starts the run and the start-rich button (A/B
// feature "Start_Rich") starts it with raised wealth after the "main_startRich" rewarded
// video. Each show also asks the publishing service for its consent banner and its ad
// banner; the first activation tells it, 0.1 s later, that the game is interactable.
//
// The shop buttons open the shop on its characters or item-sets tab; the settings button
// opens `settings` over the menu. The house button shows as the house controller says,
// with a badge while a room can be upgraded; one frame after each show the menu may open
// the house by itself (once, at the onboarding's level) and then remind the player of it
// with `housePopup`. Content:
//   {"type": "UIMainMenu", "level": "#Level", "bestScore": "#Best", "version": "#Version",
//    "versionData": "@tuning/version", "StartRichButton": "#StartRich",
//    "shopPickupsButton": "#ItemsShop", "shopComingSoonAnim": "#Shop",
//    "houseButton": "#House", "houseNotif": "#House/Notif", "settings": "#Settings",
//    "ambianceProgression": "#AmbianceBar"}
// A template cannot name a sibling screen: `shopSkins`, `shopPickups`, `houseMenu`,
// `housePopup` and `settings` left empty are found below the same UI root.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "services/version_data.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/ui_ambiances_progression.h"
#include "ui/ui_menu.h"
#include "ui/ui_settings.h"

namespace game {

class UIConfirmPopup;
class UIHouse;
class UIShop;

class UIMainMenu final : public UIMenu {
 public:
  static constexpr const char* kStartRichPlacement = "main_startRich";

  engine::Ref<toolkit::TextWrapper> version;           // optional
  engine::Ref<toolkit::UIIncrementableCounter> level;  // optional: player level + 1
  // The level counter's localized format when the level to play is a bonus level.
  std::string bonusLevelFormat;
  engine::Ref<toolkit::UIIncrementableCounter> bestScore;  // optional
  engine::Ref<engine::SceneObject> StartRichButton;        // optional
  // Optional: the bar toward the next world, refreshed on every show.
  engine::Ref<UIAmbiancesProgression> ambianceProgression;
  // Buttons whose screens come later (shops, house, settings): kept hidden.
  std::vector<engine::Ref<engine::SceneObject>> laterScreenButtons;
  // The settings popup; when not authored, the UISettings beside the menu (a child of the
  // same parent) is taken at the first OpenSettings.
  engine::Ref<UISettings> settings;

  // The shops: OpenShop shows shopSkins (feature "Shop_Player_Skins"; off, the shop
  // button plays its "Show" coming-soon animation instead), OpenPickupsShop shows
  // shopPickups on its item-sets tab (feature "Pickups_Skins", which also shows its button).
  engine::Ref<UIShop> shopSkins;                       // optional
  engine::Ref<UIShop> shopPickups;                     // optional
  engine::Ref<engine::SceneObject> shopPickupsButton;  // optional
  engine::Ref<engine::Animator> shopComingSoonAnim;    // optional

  // The build's version record: the label shows its "major.minor.build" name.
  engine::AssetRef<VersionData> versionData;

  // The house: its button and badge, its screen and its reminder.
  engine::Ref<engine::SceneObject> houseButton;
  engine::Ref<engine::SceneObject> houseNotif;
  engine::Ref<UIHouse> houseMenu;
  engine::Ref<UIConfirmPopup> housePopup;

  void OnSetup() override;
  void Show() override;
  // Once the run controller is ready: the camera to the house, this menu out, the house
  // screen in.
  void OpenHouse();
  // Starts the run from the warm-up; ignored once it has started.
  void StartGame();
  // The rewarded start: only a watched video raises the wealth and starts the run.
  void RVStartRich();
  void OnGameInteractable();
  // Shows the settings popup over the menu.
  void OpenSettings();
  void OpenShop();
  void OpenPickupsShop();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("StartGame", &UIMainMenu::StartGame);
    b.Add("RVStartRich", &UIMainMenu::RVStartRich);
    b.Add("OpenHouse", &UIMainMenu::OpenHouse);
    b.Add("OpenSettings", &UIMainMenu::OpenSettings);
    b.Add("OpenShop", &UIMainMenu::OpenShop);
    b.Add("OpenPickupsShop", &UIMainMenu::OpenPickupsShop);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  // The run controller is in its warm-up: a run may start.
  [[nodiscard]] bool WaitingToStart() const;
  void RefreshHouseBadge();
  // One frame after each show: the shop, on a skin just won in the chest room, else the
  // house opened by itself or its reminder.
  engine::Routine Onboarding();
  // Unassigned shops are the shop screen below the same UI root.
  void FindShops();

  engine::Connections connections_;
  std::string levelFormat_;  // the level counter's authored format
  bool levelFormatRead_ = false;
};

}  // namespace game
