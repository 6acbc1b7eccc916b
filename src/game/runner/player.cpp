#include "game/runner/player.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/runner/move_player.h"
#include "game/runner/rich_manage_player.h"
#include "toolkit/vibration_manager.h"

namespace game {

void Player::OnCreated() {
  if (movePlayer)
    movePlayer->Setup(this);
  if (richManagePlayer) {
    richManagePlayer->Setup(this);
    connections_ += richManagePlayer->onLose.Add(this, [this] { OnLose(); });
  }
  isReady_ = true;
}

void Player::Go() {
  if (movePlayer)
    movePlayer->Go();
  if (richManagePlayer)
    richManagePlayer->Go();
  started_ = true;
}

void Player::Revive() {
  if (movePlayer)
    movePlayer->Revive();
  isDie_ = false;
  if (richManagePlayer)
    richManagePlayer->Revive();
}

void Player::OnLose() {
  isDie_ = true;
  onLose.Raise();
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::BIG);
}

void Player::WinAt(int multCurrency, bool best) {
  win_ = true;
  bestWin_ = best;
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::BIG);
  onWin.Raise(multCurrency);
}

void Player::ShopSkinMode() {
  shopMode_ = true;
  StartRoutine(CycleLooks());
}

void Player::ExitShopSkinMode() {
  shopMode_ = false;
  if (richManagePlayer && GetCoreDef() != nullptr)
    richManagePlayer->SetRichPoorValue(GetCoreDef()->player.richValueStart, true);
  StopAllRoutines();
}

engine::Routine Player::CycleLooks() {
  const game::CoreDef* def = GetCoreDef();
  if (def == nullptr || def->textByRich.empty() || !richManagePlayer)
    co_return;
  std::vector<int> keys;
  for (const auto& entry : def->textByRich)
    keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0;; i = (i + 1) % keys.size()) {
    if (!richManagePlayer)
      co_return;
    richManagePlayer->SetRichPoorValue(keys[i] + 1, true);
    co_await engine::Seconds(shopModeChangeRichDelay);
  }
}

void Player::Reflect(engine::Visitor& v) {
  v("visualCont", visualCont);
  v("movePlayer", movePlayer);
  v("richManagePlayer", richManagePlayer);
  v("shopModeChangeRichDelay", shopModeChangeRichDelay);
  v("onWin", onWin);
  v("onLose", onLose);
}

}  // namespace game
