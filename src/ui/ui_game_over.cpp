/*
 * Runs the lost-run screen as a choice between two containers, the revive offer and the retry
 * button. Show decides which one appears and starts the clock, OnUpdate counts the offer down, and
 * EndOffer swaps to retry. No separate flag records the offer: whether respawnCont is active is
 * the state that offeringRevive reads. Revive and Quit both finish in callbacks that may run after
 * the screen is gone, so those hold references and check them.
 */
#include "ui/ui_game_over.h"

#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "game/runner/loss_cause.h"
#include "game/runner/player.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/publishing_service.h"
#include "ui/interstitial_then.h"

namespace game {

void UIGameOver::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("levelCounter", levelCounter);
  v("distanceTxt", distanceTxt);
  v("causeTxt", causeTxt);
  v("retryCont", retryCont);
  v("respawnCont", respawnCont);
  v("respawnGauge", respawnGauge);
  v("respawnSeconds", respawnSeconds);
  v("sfx", sfx);
}

void UIGameOver::Show() {
  UIMenu::Show();
  // The same screen can be shown for several losses, so the guard set by Quit has to be cleared
  // here or retry would work only once.
  leaving_ = false;
  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  if (app != nullptr) {
    // Level indices start at 0, so index 4 is shown as 5. Without a core controller the player's
    // saved progress stands in for the level played.
    if (toolkit::UIIncrementableCounter* level = levelCounter.Get())
      level->Init((core != nullptr ? core->CurrentLevelIdx() : app->GetPlayerLevel()) + 1);
  }
  ShowCause(core);
  duration_ = core != nullptr && core->def ? core->def->maxReviveDuration : 0;
  if (engine::SceneObject* retry = retryCont.Get())
    retry->SetActive(false);
  if (engine::SceneObject* respawn = respawnCont.Get())
    respawn->SetActive(false);
  sfx.Play(&transform());

  showTime_ = engine().time().unscaledTime();
  IPublishingService* publishing = IPublishingService::Find(engine());
  const bool canRevive = core != nullptr && core->CanRevive();
  // Requiring a positive duration also protects OnUpdate, which divides by duration_ while the
  // offer is on screen.
  const bool offer = canRevive && duration_ > 0 && publishing != nullptr &&
                     publishing->IsRewardedVideoAvailable(true);
  if (engine::SceneObject* respawn = respawnCont.Get())
    respawn->SetActive(offer);
  if (engine::SceneObject* retry = retryCont.Get())
    retry->SetActive(!offer);
  if (toolkit::UIIncrementableGauge* gauge = respawnGauge.Get())
    gauge->QuickResetToLevel(0, 1, false);
  if (toolkit::UIIncrementableCounter* seconds = respawnSeconds.Get())
    seconds->Init(static_cast<std::int64_t>(std::ceil(duration_)));
  if (canRevive && publishing != nullptr)
    publishing->ReportRewardedButtonShown(kRevivePlacement);
}

void UIGameOver::ShowCause(const CoreController* core) {
  toolkit::LocalizedText* text = causeTxt.Get();
  if (text == nullptr)
    return;
  const Player* player = core != nullptr ? core->CurrentPlayer() : nullptr;
  const LossCause cause = player != nullptr ? player->lossCause() : LossCause::None;
  // This key also serves LossCause::None and a missing player, so the line always gets a text.
  const char* key = "gameover_cause_broke";
  switch (cause) {
    case LossCause::Rival:
      key = "gameover_cause_rival";
      break;
    case LossCause::WealthGate:
      key = "gameover_cause_wealth_gate";
      break;
    case LossCause::Fall:
      key = "gameover_cause_fall";
      break;
    case LossCause::Broke:
    case LossCause::None:
      break;
  }
  text->ChangeKey(key);
}

bool UIGameOver::offeringRevive() const {
  const engine::SceneObject* respawn = respawnCont.Get();
  return respawn != nullptr && respawn->activeSelf();
}

void UIGameOver::OnUpdate() {
  if (!offeringRevive())
    return;
  // The share of the offer still left, from 1 down to 0. With 8 s in total and 2.5 s elapsed it is
  // 0.6875; the gauge gets that value and the counter gets 5.5 rounded up to 6, so it does not
  // read 0 while the offer still runs.
  const float left = 1 - (engine().time().unscaledTime() - showTime_) / duration_;
  if (left <= 0) {
    EndOffer();
    return;
  }
  if (toolkit::UIIncrementableGauge* gauge = respawnGauge.Get())
    gauge->SetTargetValue(left, 0);
  if (toolkit::UIIncrementableCounter* seconds = respawnSeconds.Get())
    seconds->SetTargetValue(static_cast<std::int64_t>(std::ceil(left * duration_)));
}

// Shared by the timeout and NoThanks. Hiding respawnCont is what stops the countdown and makes
// later Revive calls return early.
void UIGameOver::EndOffer() {
  if (engine::SceneObject* respawn = respawnCont.Get())
    respawn->SetActive(false);
  if (engine::SceneObject* retry = retryCont.Get())
    retry->SetActive(true);
}

void UIGameOver::Revive() {
  IPublishingService* publishing = IPublishingService::Find(engine());
  if (publishing == nullptr || !offeringRevive())
    return;
  engine::Ref<UIGameOver> self(this);
  // The offer is not tested again when the video ends, so a watched video still revives the run if
  // the countdown ran out meanwhile.
  publishing->ShowRewardedVideo(kRevivePlacement, [self](bool watched) {
    UIGameOver* screen = self.Get();
    if (!watched || screen == nullptr)
      return;
    AppController* app = screen->appController.Get();
    if (CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr)
      core->Revive();
  });
}

void UIGameOver::NoThanks() {
  EndOffer();
}

void UIGameOver::Quit() {
  if (leaving_)
    return;
  leaving_ = true;
  // Captures the controller reference instead of this screen, so leaving still works if the screen
  // is destroyed during the interstitial.
  ShowInterstitialThen(engine(), [app = appController] {
    if (AppController* controller = app.Get())
      controller->Quit();
  });
}

}  // namespace game
