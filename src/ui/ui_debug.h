#pragma once
// UIDebug: the developer panel behind the hidden debug entry (UIDebugToggle). Its buttons
// manipulate the game: quality levels, data reset, restart and quit, a jump to the finish,
// money, a chest-room key, the interface's visibility, items without their safe looks,
// forced levels, A/B cohorts and ambiances. The info text shows the full build version and
// the player's cohort; the quality text the quality mode and level.
//
// The three lists (levels, cohorts, ambiances) fill `searchResultList` with copies of
// `searchResultButtonPrefab` (its child TextWrapper shows the label) and show
// `searchResultMenu`; only an ambiance entry closes the list by itself. Content:
//   {"type": "UIDebug", "infos": "#Panel/Infos", "ui": "@…", "qualityText": "#Panel/Quality",
//    "searchResultList": "#Results/List", "searchResultMenu": "#Results",
//    "searchResultButtonPrefab": "@ui/screens/debug_result_button",
//    "versionData": "@tuning/version"}

#include <functional>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "services/version_data.h"
#include "toolkit/menus/ui_menu_base.h"
#include "toolkit/widgets/text_wrapper.h"

namespace game {

class AppController;

class UIDebug final : public engine::Component {
 public:
  static constexpr const char* kDefaultLevelsLabel = "DEFAULT LEVELS";
  static constexpr const char* kNoCohortLabel = "NO COHORT";

  engine::Ref<toolkit::TextWrapper> infos;
  // The game's interface layer. When not set, ToggleUI switches every screen canvas drawn
  // under the panel's own (the game's screens; the ad and consent overlays above stay).
  engine::Ref<engine::ui::CanvasGroup> ui;
  engine::Ref<toolkit::TextWrapper> qualityText;
  engine::Ref<engine::Transform> searchResultList;
  engine::Ref<toolkit::UIMenuBase> searchResultMenu;
  engine::Ref<engine::ui::Button> searchResultButtonPrefab;
  engine::AssetRef<VersionData> versionData;
  // Looked up in the scene when the panel is created.
  engine::Ref<AppController> app;

  UIDebug() = default;
  UIDebug(const UIDebug& other);

  // AUTO → MANUAL at the current index; MANUAL i > 0 → MANUAL i - 1; MANUAL 0 → AUTO.
  void SwitchQuality();
  void ResetData(bool keepCohort);
  void ClearDataAndQuit();
  // A fresh attempt of the current level, started as soon as it is built.
  void RestartLevel();
  void QuitLevel();
  // The runner jumps to the end of the second-to-last section (the finish stretch's start).
  void Finish();
  void Rich();
  void Poor();
  void LevelUp();
  void Gain1ChestRoomKey();
  void ToggleUI(bool on);
  void ToggleItemsNoSafe(bool on);
  void OpenLevels();
  void OpenAbCohorts();
  void OpenAmbiances();

  void RefreshInfos();
  void SetQualityText();

  static void DescribeOperations(engine::OperationsBuilder<UIDebug>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnFirstActive() override;

 private:
  void ClearResults();
  void AddResult(const std::string& label, std::function<void()> action);
  void ShowResults();

  engine::Connections connections_;
  engine::Connections resultConnections_;  // the current list's entries
  std::vector<engine::Ref<engine::ui::Canvas>> hiddenCanvases_;
};

}  // namespace game
