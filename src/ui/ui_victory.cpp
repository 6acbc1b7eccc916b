/*
 * Pays out one won level and then leaves the screen. Show resets the two flags both ways out
 * share: canGetMoney_ limits the credit to one, and leaving_ limits the exit to one.
 * CollectAndContinue credits the plain score and then runs the interstitial, while a stopped gauge
 * leads to the rewarded video and, if it was watched, to the multiplied credit. Both paths meet in
 * StartDelayedExit, which goes on to the level rewards after the pause.
 */
#include "ui/ui_victory.h"

#include <cstdint>

#include "engine/engine.h"
#include "game/runner/score_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/publishing_service.h"
#include "ui/interstitial_then.h"

namespace game {

namespace {

// Null when the application, its core or the score controller is missing; callers then work with a
// score of 0.
ScoreController* ScoresOf(AppController* app) {
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  return core != nullptr ? core->scoreController.Get() : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* object = o.Get())
    object->SetActive(active);
}

}  // namespace

void UIVictory::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("multCurrency", multCurrency);
  v("scoreCounter", scoreCounter);
  v("levelCounter", levelCounter);
  v("best", best);
  v("continueCoins", continueCoins);
  v("continueNoCoins", continueNoCoins);
  v("currencyMultiplierGaugeButton", currencyMultiplierGaugeButton);
  v("collectDuration", collectDuration);
  v("sfx", sfx);
  v("levelRewards", levelRewards);
  v("chestRoom", chestRoom);
}

void UIVictory::OnSetup() {
  // Subscribed at setup and not in Show, which runs for each victory and would add a listener
  // every time.
  if (UIValueForGaugeMultiply* gauge = currencyMultiplierGaugeButton.Get()) {
    connections_ += gauge->OnStop.Add(
        this, [this](UIValueForGaugeMultiply* stopped) { MultiplyCurrencies(*stopped); });
  }
}

void UIVictory::Show() {
  UIMenu::Show();
  canGetMoney_ = true;
  leaving_ = false;
  AppController* app = appController.Get();
  ScoreController* scores = ScoresOf(app);
  const std::int64_t score = scores != nullptr ? scores->Score() : 0;
  if (toolkit::UIIncrementableCounter* counter = scoreCounter.Get()) {
    // Restarting from 0 makes the score count up from there and not from the number of the
    // previous victory.
    counter->Init(0);
    counter->SetTargetValue(static_cast<std::int32_t>(score));
  }
  // Clears what the previous victory left visible; ShowContinuesButton, called last, decides each
  // of these parts again.
  if (toolkit::UIIncrementableCounter* mult = multCurrency.Get())
    mult->object().SetActive(false);
  if (UIValueForGaugeMultiply* gauge = currencyMultiplierGaugeButton.Get())
    gauge->object().SetActive(false);
  SetActive(continueCoins, false);
  SetActive(continueNoCoins, false);
  if (app != nullptr) {
    // The level just won; the saved index has already moved on to the next one.
    const CoreController* core = app->coreGame.Get();
    // The run's index is one below the displayed number: index 4 shows as level 5. Without a core
    // the player level is shown as it is.
    if (toolkit::UIIncrementableCounter* level = levelCounter.Get())
      level->Init(core != nullptr ? core->CurrentLevelIdx() + 1 : app->GetPlayerLevel());
    // Equality counts, so the badge also shows for a score that ties the stored best, including 0
    // against 0.
    SetActive(best, score >= app->GetBestScore());
  }
  ShowContinuesButton();
}

void UIVictory::ShowContinuesButton() {
  ScoreController* scores = ScoresOf(appController.Get());
  const std::int64_t score = scores != nullptr ? scores->Score() : 0;
  const int finishMultiplier = scores != nullptr ? scores->multCurrency() : 0;
  if (toolkit::UIIncrementableCounter* mult = multCurrency.Get()) {
    // A finish multiplier of 0 or 1 stays hidden, as it would announce no gain.
    mult->object().SetActive(finishMultiplier > 1);
    mult->Init(1);  // counts up from x1: an "x0" would read as losing everything
    mult->SetTargetValue(finishMultiplier);
  }
  if (UIValueForGaugeMultiply* gauge = currencyMultiplierGaugeButton.Get()) {
    gauge->object().SetActive(true);
    // The finish multiplier is not applied to the offer here: with a score of 50 and the gauge at
    // 4, the offer is 200 whatever that multiplier shows. Setup comes before StartGauge because it
    // puts the gauge at rest.
    gauge->Setup(score);
    gauge->StartGauge();
  }
  if (IPublishingService* publishing = IPublishingService::Find(engine()))
    publishing->ReportRewardedButtonShown(kMultiplyPlacement);
  // A score of 0 or more shows exactly one of the two buttons.
  SetActive(continueCoins, score > 0);
  SetActive(continueNoCoins, score == 0);
  sfx.Play(&transform());
}

void UIVictory::CollectAndContinue() {
  if (leaving_)
    return;
  // Set before the interstitial, so another tap, or a video answer that arrives meanwhile, cannot
  // credit or leave a second time.
  leaving_ = true;
  if (canGetMoney_) {
    // Credited before the ad, so the coins do not depend on how the ad ends.
    if (AppController* app = appController.Get())
      app->BankRunScore();
    canGetMoney_ = false;
  }
  ShowInterstitialThen(engine(), [self = engine::Ref<UIVictory>(this)] {
    if (UIVictory* screen = self.Get())
      screen->StartDelayedExit();
  });
}

void UIVictory::MultiplyCurrencies(UIValueForGaugeMultiply& gauge) {
  IPublishingService* publishing = IPublishingService::Find(engine());
  // The gauge waits a moment before raising OnStop; if the continue button was tapped in that
  // time, the exit is already under way and no video is requested.
  if (publishing == nullptr || leaving_)
    return;
  engine::Ref<UIVictory> self(this);
  engine::Ref<UIValueForGaugeMultiply> offer(&gauge);
  publishing->ShowRewardedVideo(kMultiplyPlacement, [self, offer](bool watched) {
    UIVictory* screen = self.Get();
    UIValueForGaugeMultiply* stopped = offer.Get();
    // Checked again because, before the answer arrives, either object may be gone or the continue
    // button may have begun the exit.
    if (screen == nullptr || stopped == nullptr || screen->leaving_)
      return;
    if (!watched) {
      // Nothing granted; the multiplier stays where it stopped and may be tried again.
      if (engine::ui::Button* button = stopped->button.Get())
        button->SetInteractable(true);
      return;
    }
    if (screen->canGetMoney_) {
      // The amount is read when the answer arrives, from the gauge where it stopped: a score of 50
      // with the gauge at 3.7 credits 150.
      if (AppController* app = screen->appController.Get())
        app->BankRunCoins(static_cast<int>(stopped->GetCurrentValue()));
      screen->canGetMoney_ = false;
    }
    screen->leaving_ = true;
    screen->StartDelayedExit();
  });
}

void UIVictory::StartDelayedExit() {
  // A screen that is inactive by now skips the pause and goes on at once, so the exit does not
  // depend on its staying visible.
  if (object().activeInHierarchy()) {
    StartRoutine(DelayQuit());
  } else {
    ShowLevelRewardsIfNeeded();
  }
}

engine::Routine UIVictory::DelayQuit() {
  co_await engine::RealSeconds(collectDuration);
  ShowLevelRewardsIfNeeded();
}

}  // namespace game
