#pragma once
// UICoreGame: the in-run screen. It shows the level number, the run's score, the row of
// section markers, a popping number beside the runner that sums money gained (or lost)
// in quick succession, a popping label in the tier's colour when the wealth tier changes,
// and the pause button: the run freezes under a confirmation, and leaving goes through an
// interstitial back to the menu. Shown when a run starts and again after a revive.
// Content:
//   {"type": "UICoreGame", "level": "#Top/Level", "score": "#Top/Score",
//    "sectionsProgression": "#Top/Sections", "poppingStatusPrefab": "@ui/screens/tier_label",
//    "poppingGainPrefab": "@ui/screens/popping_gain",
//    "poppingLosePrefab": "@ui/screens/popping_lose", "reuseSizeUpDelay": 0.5,
//    "spawnCont": "#Popping", "quitConfirmPopup": "#QuitConfirm"}

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/shell/core_def.h"
#include "toolkit/widgets/size_prefab_ui.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/popping_number_burst.h"
#include "ui/ui_confirm_popup.h"
#include "ui/ui_level_sections_progression.h"
#include "ui/ui_menu.h"

namespace game {

class Player;

class UICoreGame final : public UIMenu {
 public:
  engine::Ref<toolkit::UIIncrementableCounter> level;
  engine::Ref<toolkit::UIIncrementableCounter> score;
  engine::Ref<UILevelSectionsProgression> sectionsProgression;  // optional
  engine::Ref<toolkit::SizePrefabUI> poppingStatusPrefab;
  engine::Ref<toolkit::UIIncrementableCounter> poppingGainPrefab;
  engine::Ref<toolkit::UIIncrementableCounter> poppingLosePrefab;
  float reuseSizeUpDelay = 0.5f;  // seconds a popping number keeps adding up
  engine::Ref<engine::Transform> spawnCont;
  engine::Ref<UIConfirmPopup> quitConfirmPopup;

  void OnSetup() override;
  void Show() override;
  // The pause button: freezes the run and asks before leaving it.
  void TryQuit();

  // The run's score changed: the counter counts toward the new total.
  void OnScore(std::int64_t total);
  void OnChangeStatus(const TypeRich& tier, const glm::vec4& color);
  // `value` in money units: > 0 a gain, otherwise a loss.
  void OnChangeMoney(float value);

  [[nodiscard]] const PoppingNumberBurst& gains() const { return gains_; }
  [[nodiscard]] const PoppingNumberBurst& losses() const { return losses_; }
  [[nodiscard]] toolkit::SizePrefabUI* lastStatusLabel() const { return sizeTxt_.Get(); }

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("TryQuit", &UICoreGame::TryQuit);
  }
  void Reflect(engine::Visitor& v) override;

 private:
  // Destroys the popping numbers and labels of the previous show.
  void CleanUp();
  // Listens to the current runner's tier and money changes, once per runner.
  void ListenToRunner();
  void QuitAfterInterstitial();

  PoppingNumberBurst gains_;
  PoppingNumberBurst losses_;
  engine::Ref<toolkit::SizePrefabUI> sizeTxt_;
  engine::Ref<Player> listenedRunner_;
  engine::Connections runnerConnections_;
  engine::Connections connections_;
};

}  // namespace game
