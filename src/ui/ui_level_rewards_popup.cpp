/*
 * Shows how far the next item has come, then runs the caller's actions when a button is pressed.
 * Show animates both gauges and the percentage and stores three callbacks. Continue and
 * EquipAndContinue each try the unlock first and end in HideWithCallback, which empties the
 * callbacks, runs the caller's one and hides the popup.
 */
#include "ui/ui_level_rewards_popup.h"

namespace game {

namespace {

// Snaps to the old progress before setting the new target, so a reopened popup does not animate
// from its last value.
void Fill(const engine::Ref<toolkit::UIIncrementableGauge>& g, float from, float to) {
  if (toolkit::UIIncrementableGauge* gauge = g.Get()) {
    gauge->QuickResetToLevel(0, from, false);
    gauge->SetTargetValue(to, 0);
  }
}

}  // namespace

void UILevelRewardsPopup::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("unlockGauge", unlockGauge);
  v("gaugeImage", gaugeImage);
  v("unlockCounter", unlockCounter);
  v("equipButton", equipButton);
  v("teaserImage", teaserImage);
  v("backgroundTeaserImage", backgroundTeaserImage);
  v("teaserModel", teaserModel);
  v("unlockedSFX", unlockedSFX);
}

void UILevelRewardsPopup::Show(Action callback, const Reward& reward,
                               std::function<bool()> tryApplyUnlock, Action applyAction) {
  UIMenu::Show();
  callback_ = std::move(callback);
  tryApplyUnlock_ = std::move(tryApplyUnlock);
  applyAction_ = std::move(applyAction);
  Fill(unlockGauge, reward.previousUnlockRatio, reward.unlockRatio);
  Fill(gaugeImage, reward.previousUnlockRatio, reward.unlockRatio);
  if (toolkit::UIIncrementableCounter* counter = unlockCounter.Get()) {
    // The casts cut off the fraction, so a ratio of 0.999 reads 99 and not 100 while the item is
    // still out of reach.
    counter->Init(static_cast<std::int64_t>(reward.previousUnlockRatio * 100.0f));
    counter->SetTargetValue(static_cast<std::int64_t>(reward.unlockRatio * 100.0f));
  }
  const bool reached = reward.unlockRatio >= 1.0f;
  if (engine::SceneObject* equip = equipButton.Get())
    equip->SetActive(reached);
  if (engine::Animator* menuAnimator = animator.Get();
      menuAnimator != nullptr && HasAnimatorParameter("Win"))
    menuAnimator->SetBool("Win", reached);
  if (reached)
    unlockedSFX.Play(&transform());
  ShowPictureIfAny(teaserImage.Get(), reward.thumbnail);
  ShowPictureIfAny(backgroundTeaserImage.Get(), reward.thumbnail);
  if (ModelPicture* picture = teaserModel.Get())
    picture->Show(reward.model);
}

void UILevelRewardsPopup::Continue() {
  if (tryApplyUnlock_)
    tryApplyUnlock_();
  HideWithCallback();
}

void UILevelRewardsPopup::EquipAndContinue() {
  // The order of the tests matters: the item is made current only when this very call unlocked it.
  if (tryApplyUnlock_ && tryApplyUnlock_() && applyAction_)
    applyAction_();
  HideWithCallback();
}

void UILevelRewardsPopup::HideWithCallback() {
  // Dropped first: a second tap while the popup fades runs nothing.
  Action next = std::move(callback_);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  callback_ = nullptr;
  tryApplyUnlock_ = nullptr;
  applyAction_ = nullptr;
  if (next)
    next();
  Hide();
}

}  // namespace game
