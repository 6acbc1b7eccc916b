/*
 * Keeps a counter in step with the saved coin total and turns coin grants into collect calls on
 * the base class. Setup subscribes to both kinds of event; a saved change sets a new target, while
 * a grant passes on its amount and source transform.
 */
#include "ui/ui_coins.h"

#include "game/meta/chest_room_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"

namespace game {

void UICoins::Setup(AppController* app) {
  UIInventoryCount::Setup(app);
  if (app == nullptr)
    return;
  if (toolkit::UIIncrementableCounter* number = counter.Get()) {
    // The target and the starting value come from the same total, so the first display has nothing
    // to count up.
    number->SetTargetValue(app->GetCurrencies());
    number->Init(app->GetCurrencies());
  }
  connections_ += app->onCurrenciesChanged.Add(this, [this] { RefreshCurrency(); });
  if (CoreController* core = app->coreGame.Get()) {
    connections_ += core->currenciesController.onWinCurrencies.Add(
        this, [this](int count, engine::Transform* from) { OnCollectAlign(count, from); });
    // Coins a chest of the chest room gave fly from the chest.
    if (ChestRoomController* chestRoom = core->chestRoomController.Get()) {
      connections_ += chestRoom->onWinCurrencies.Add(
          this, [this](int count, engine::Transform* from, bool align) {
            OnCollect(count, from, align);
          });
    }
  }
}

std::int64_t UICoins::SavedCount() const {
  AppController* app = appController.Get();
  return app != nullptr ? app->GetCurrencies() : 0;
}

void UICoins::RefreshCurrency() {
  AppController* app = appController.Get();
  toolkit::UIIncrementableCounter* number = counter.Get();
  if (app != nullptr && number != nullptr)
    number->SetTargetValue(app->GetCurrencies());
}

}  // namespace game
