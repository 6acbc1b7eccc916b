#pragma once
// UIMainMenu: the home screen between runs. It shows the level to play, the best score
// and the build version; the play button starts the run and the start-rich button (A/B
// feature "Start_Rich") starts it with raised wealth after the "main_startRich" rewarded
// video. Each show also asks the publishing service for its consent banner and its ad
// banner; the first activation tells it, 0.1 s later, that the game is interactable.
//
// The buttons of the house and the settings are authored (inactive) in the screen; this
// build has none of those screens yet, so the menu keeps them hidden rather than showing
// buttons that lead nowhere. Content:
//   {"type": "UIMainMenu", "level": "#Level", "bestScore": "#Best", "version": "#Version",
//    "versionData": "@tuning/version", "StartRichButton": "#StartRich",
//    "laterScreenButtons": ["#House"], "shopSkins": "#/UI/Shop", "shopPickups": "#/UI/Shop",
//    "shopPickupsButton": "#ItemsShop", "shopComingSoonAnim": "#Shop"}

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "services/version_data.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/ui_menu.h"

namespace game {

class UIShop;

class UIMainMenu final : public UIMenu {
 public:
  static constexpr const char* kStartRichPlacement = "main_startRich";

  engine::Ref<toolkit::TextWrapper> version;               // optional
  engine::Ref<toolkit::UIIncrementableCounter> level;      // optional: player level + 1
  engine::Ref<toolkit::UIIncrementableCounter> bestScore;  // optional
  engine::Ref<engine::SceneObject> StartRichButton;        // optional
  // Buttons whose screens come later (shops, house, settings): kept hidden.
  std::vector<engine::Ref<engine::SceneObject>> laterScreenButtons;

  // The shops: OpenShop shows shopSkins (feature "Shop_Player_Skins"; off, the shop
  // button plays its "Show" coming-soon animation instead), OpenPickupsShop shows
  // shopPickups on its item-sets tab (feature "Pickups_Skins", which also shows its button).
  engine::Ref<UIShop> shopSkins;                       // optional
  engine::Ref<UIShop> shopPickups;                     // optional
  engine::Ref<engine::SceneObject> shopPickupsButton;  // optional
  engine::Ref<engine::Animator> shopComingSoonAnim;    // optional

  // The build's version record: the label shows its "major.minor.build" name.
  engine::AssetRef<VersionData> versionData;

  // A template cannot name a sibling screen: unassigned shops are the scene's shop.
  void OnSetup() override;
  void Show() override;
  // Starts the run from the warm-up; ignored once it has started.
  void StartGame();
  // The rewarded start: only a watched video raises the wealth and starts the run.
  void RVStartRich();
  void OnGameInteractable();
  void OpenShop();
  void OpenPickupsShop();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("StartGame", &UIMainMenu::StartGame);
    b.Add("RVStartRich", &UIMainMenu::RVStartRich);
    b.Add("OpenShop", &UIMainMenu::OpenShop);
    b.Add("OpenPickupsShop", &UIMainMenu::OpenPickupsShop);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  // The run controller is in its warm-up: a run may start.
  [[nodiscard]] bool WaitingToStart() const;
};

}  // namespace game
