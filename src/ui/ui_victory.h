#pragma once
// UIVictory: the screen of a won level. The score counts up, the finish multiplier and a
// best-score badge show, and the player either collects the score as coins (after an
// interstitial) or stops the swinging multiplier gauge and watches the "multiplyCoins"
// rewarded video to collect the score times the multiplier under the cursor. The coins
// of a victory are credited once, whichever way comes first; a video that is not watched
// grants nothing and hands the buttons back. After a short real-time pause the screen
// leaves for the main menu, where the next level is prepared. Content:
//   {"type": "UIVictory", "multCurrency": "#Card/Mult", "scoreCounter": "#Card/Score",
//    "levelCounter": "#Title/Level", "best": "#Card/Best", "continueCoins": "#NoThanks",
//    "continueNoCoins": "#Continue", "currencyMultiplierGaugeButton": "#Multiply",
//    "collectDuration": 0.4, "sfx": {"clip": "@audio/sounds/win_jingle"}}
// The continue buttons call CollectAndContinue (bound in content). The level-reward popup
// and the chest room follow when they have something to show.

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/ui_chest_room_popup.h"
#include "ui/ui_level_rewards_popup.h"
#include "ui/ui_menu.h"
#include "ui/ui_value_for_gauge_multiply.h"

namespace game {

class UIVictory final : public UIMenu {
 public:
  static constexpr const char* kMultiplyPlacement = "multiplyCoins";

  engine::Ref<toolkit::UIIncrementableCounter> multCurrency;
  engine::Ref<toolkit::UIIncrementableCounter> scoreCounter;  // optional
  engine::Ref<toolkit::UIIncrementableCounter> levelCounter;  // optional
  engine::Ref<engine::SceneObject> best;                      // optional
  engine::Ref<engine::SceneObject> continueCoins;
  engine::Ref<engine::SceneObject> continueNoCoins;
  engine::Ref<UIValueForGaugeMultiply> currencyMultiplierGaugeButton;
  float collectDuration = 0.4f;  // seconds of real time between the credit and the exit
  toolkit::SFX sfx;
  // What may follow the victory (both optional; the scene hands them over through the
  // UI root, as they are screens of their own).
  engine::Ref<UILevelRewardsPopup> levelRewards;
  engine::Ref<UIChestRoomPopup> chestRoom;

  void OnSetup() override;
  void Show() override;
  // The continue buttons: credits the score (once) and leaves after an interstitial.
  void CollectAndContinue();

  // The money of this victory has not been credited yet.
  [[nodiscard]] bool canGetMoney() const { return canGetMoney_; }

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("CollectAndContinue", &UIVictory::CollectAndContinue);
  }
  void Reflect(engine::Visitor& v) override;

 private:
  void ShowContinuesButton();
  // The gauge was stopped: the video decides the multiplied credit.
  void MultiplyCurrencies(UIValueForGaugeMultiply& gauge);
  void StartDelayedExit();
  engine::Routine DelayQuit();
  // Then (ui_victory_rewards.cpp): the level-reward popup when an item set is on its
  // way, the chest room when enough keys are held, else straight back to the main menu.
  void ShowLevelRewardsIfNeeded();
  void ShowChestRoom();
  void SimpleQuit();

  bool canGetMoney_ = false;
  bool leaving_ = false;  // the exit is under way: further taps change nothing
  engine::Connections connections_;
};

}  // namespace game
