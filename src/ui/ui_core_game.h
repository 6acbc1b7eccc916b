#pragma once
// UICoreGame: the in-run screen. It shows the level number (a bonus level says so), the
// run's score, the row of section markers, a popping number at the runner that sums money
// gained (or lost) in quick succession and, once its burst is over, flies up into the score
// counter, a label in the tier's colour when the wealth tier changes (one at a time: a new
// tier replaces the last one's label), and the pause button: the run freezes under a
// confirmation, and leaving goes through an interstitial back to the menu. Shown when a run
// starts and again after a revive. Everything but the numbers at the runner sits at the top
// or below the runner, clear of the road ahead.
// Content:
//   {"type": "UICoreGame", "level": "#Top/Level", "score": "#Top/Score",
//    "sectionsProgression": "#Top/Sections", "poppingStatusPrefab": "@ui/screens/tier_label",
//    "poppingGainPrefab": "@ui/screens/popping_gain",
//    "poppingLosePrefab": "@ui/screens/popping_lose", "reuseSizeUpDelay": 0.5,
//    "spawnCont": "#Popping", "statusCont": "#Status", "quitConfirmPopup": "#QuitConfirm",
//    "bonusLevelFormat": "level_bonus_label", "popOffset": [0.9, 2.4, 0], "flyDuration": 0.4}

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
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
  // Where tier labels show; spawnCont when unassigned.
  engine::Ref<engine::Transform> statusCont;
  engine::Ref<UIConfirmPopup> quitConfirmPopup;
  // The level counter's localized format on a bonus level (the authored one otherwise).
  std::string bonusLevelFormat;
  // World offset from the runner's feet at which gains pop (losses mirror x).
  glm::vec3 popOffset{0.9f, 2.4f, 0.0f};
  float flyDuration = 0.4f;  // seconds from the runner to the score counter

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

  // Places a number of a live burst at the runner and flies a finished one to the score.
  void OnLateUpdate() override;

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
  // One popping number this frame: `sign` 1 for gains, -1 for losses.
  void PlaceNumber(const PoppingNumberBurst& burst, float sign, float now);
  void FlyReleased(float now);
  // The anchored position that puts `rect` over the screen pixel, if it can be reached.
  static bool AnchoredAt(engine::ui::RectTransform& rect, const glm::vec2& pixel,
                         glm::vec2& anchored);

  struct Flight {
    engine::Ref<engine::ui::RectTransform> rect;
    float start = 0;
    glm::vec2 from{0.0f};
  };

  PoppingNumberBurst gains_;
  PoppingNumberBurst losses_;
  engine::Ref<toolkit::SizePrefabUI> sizeTxt_;
  std::vector<Flight> flights_;
  std::string levelFormat_;  // the level counter's authored format
  bool levelFormatRead_ = false;
  engine::Ref<Player> listenedRunner_;
  engine::Connections runnerConnections_;
  engine::Connections connections_;
};

}  // namespace game
