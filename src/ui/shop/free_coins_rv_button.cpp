/*
 * Offers coins for a rewarded video. Setup supplies the controller that holds the reward and
 * receives the coins; a click starts the video, and the service's callback pays out and hides the
 * button if no other video is ready.
 */
#include "ui/shop/free_coins_rv_button.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shell/app_controller.h"
#include "services/publishing_service.h"

namespace game {

void FreeCoinsRVButton::Reflect(engine::Visitor& v) {
  engine::Component::Reflect(v);
  v("button", button);
  v("cointsCounter", cointsCounter);
}

void FreeCoinsRVButton::OnCreated() {
  if (engine::ui::Button* b = button.Get())
    connections_ += b->onClick.Add(this, [this] { OnClick(); });
}

void FreeCoinsRVButton::OnEnabled() {
  if (IPublishingService* publishing = IPublishingService::Find(engine()))
    publishing->ReportRewardedButtonShown(kPlacement);
}

void FreeCoinsRVButton::Setup(AppController* controller) {
  app = controller;
  // Has to follow the assignment of `app`, which Reward reads; without a controller or tuning the
  // amount is 0.
  if (toolkit::UIIncrementableCounter* amount = cointsCounter.Get())
    amount->Init(Reward());
}

int FreeCoinsRVButton::Reward() const {
  const AppController* controller = app.Get();
  return controller != nullptr && controller->metaDef ? controller->metaDef->freeCoinsRv : 0;
}

bool FreeCoinsRVButton::CanShow() const {
  IPublishingService* publishing = IPublishingService::Find(engine());
  return app.Get() != nullptr && publishing != nullptr &&
         publishing->IsRewardedVideoAvailable(true);
}

void FreeCoinsRVButton::OnClick() {
  IPublishingService* publishing = IPublishingService::Find(engine());
  if (publishing == nullptr || app.Get() == nullptr)
    return;
  // The button may be gone when the video ends, so the callback holds a Ref that it can test, not
  // `this`.
  engine::Ref<FreeCoinsRVButton> self(this);
  publishing->ShowRewardedVideo(kPlacement, [self](bool watched) {
    FreeCoinsRVButton* offer = self.Get();
    if (!watched || offer == nullptr)
      return;
    // The amount is read again at payout, so it follows the tuning at that moment.
    if (AppController* controller = offer->app.Get())
      controller->WinCurrencies(offer->Reward());
    if (!offer->CanShow())
      offer->object().SetActive(false);
  });
}

}  // namespace game
