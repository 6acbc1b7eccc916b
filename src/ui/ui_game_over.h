#pragma once
// UIGameOver: the screen of a lost run. While the run can still be revived (once per
// attempt) and a rewarded video is available, it offers the "Revive" video during a
// countdown of the run tuning's maxReviveDuration seconds (real time); a watched video
// revives the run. When the offer is declined, runs out or cannot be made, the retry
// button leaves through an interstitial back to the menu, where the same level is
// prepared again. Content:
// The cause line names why the run was lost (gameover_cause_<cause> of the run's texts).
//   {"type": "UIGameOver", "levelCounter": "#Title/Level", "causeTxt": "#Cause",
//    "retryCont": "#Retry",
//    "respawnCont": "#Revive", "respawnGauge": "#Revive/Timer",
//    "sfx": {"clip": "@audio/sounds/lose_sting"}}
// The buttons call Revive and NoThanks (in the revive offer) and Quit (retry), bound in
// content.

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "ui/ui_menu.h"

namespace game {

class CoreController;

class UIGameOver final : public UIMenu {
 public:
  static constexpr const char* kRevivePlacement = "Revive";

  engine::Ref<toolkit::UIIncrementableCounter> levelCounter;  // optional
  engine::Ref<toolkit::TextWrapper> distanceTxt;              // optional; not written
  engine::Ref<toolkit::LocalizedText> causeTxt;               // optional
  engine::Ref<engine::SceneObject> retryCont;
  engine::Ref<engine::SceneObject> respawnCont;
  engine::Ref<toolkit::UIIncrementableGauge> respawnGauge;
  // Optional: the whole seconds left of the offer, shown inside the ring.
  engine::Ref<toolkit::UIIncrementableCounter> respawnSeconds;
  toolkit::SFX sfx;

  void Show() override;
  // Asks for the revive video; only a watched one revives the run.
  void Revive();
  // Ends the revive offer at once.
  void NoThanks();
  // Leaves for the menu after an interstitial.
  void Quit();

  // The revive offer is on screen.
  [[nodiscard]] bool offeringRevive() const;

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("Revive", &UIGameOver::Revive);
    b.Add("NoThanks", &UIGameOver::NoThanks);
    b.Add("Quit", &UIGameOver::Quit);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;

 private:
  void EndOffer();
  void ShowCause(const CoreController* core);

  float showTime_ = 0;  // unscaled seconds
  float duration_ = 0;  // seconds
  bool leaving_ = false;
};

}  // namespace game
