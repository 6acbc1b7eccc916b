/*
 * Hands the application controller to the coin and key counters, skipping whichever one is not
 * bound.
 */
#include "ui/ui_hud.h"

namespace game {

void UIHud::Reflect(engine::Visitor& v) {
  v("uiCoins", uiCoins);
  v("uiChestRoomKeys", uiChestRoomKeys);
}

void UIHud::Setup(AppController* app) {
  if (UICoins* coins = uiCoins.Get())
    coins->Setup(app);
  if (UIChestRoomKeys* keys = uiChestRoomKeys.Get())
    keys->Setup(app);
}

}  // namespace game
