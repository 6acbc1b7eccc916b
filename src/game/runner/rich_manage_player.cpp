#include "game/runner/rich_manage_player.h"

#include "engine/engine.h"
#include "game/runner/player.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

void RichManagePlayer::Setup(Player* p) {
  player_ = p;
  const int start = GetCoreDef() != nullptr ? GetCoreDef()->player.richValueStart : 0;
  targetRichPoor_ = tmpTargetRichPoor_ = start;
  ForceRichPoorValue(start, true);
}

void RichManagePlayer::Revive() {
  const game::CoreDef* def = GetCoreDef();
  if (def == nullptr)
    return;
  protectedUntil_ = engine().time().time() + def->reviveProtectionDuration;
  targetRichPoor_ = tmpTargetRichPoor_ = def->player.richValueStart;
  ForceRichPoorValue(def->player.richValueStart, true);
}

void RichManagePlayer::SetRichPoorValue(int value, bool force) {
  targetRichPoor_ = tmpTargetRichPoor_ = value;
  if (force)
    ForceRichPoorValue(value, true);
}

void RichManagePlayer::ForceRichPoorValue(int value, bool /*init*/) {
  richPoor_ = value;
  const game::CoreDef* def = GetCoreDef();
  if (def == nullptr)
    return;
  bool armed = false;
  if (richPoor_ <= 0 && def->player.gameOverAt0) {
    if (!def->player.ifGameoverWaitOneMoreErrorAt0 || nextGameOver_ ||
        ABFeaturesController::IsActive(engine(), ABFeatures::Die_At_0)) {
      onLose.Raise();
      return;
    }
    armed = true;
  }
  nextGameOver_ = armed;
}

bool RichManagePlayer::Protected() const {
  return engine().time().time() < protectedUntil_;
}

void RichManagePlayer::Reflect(engine::Visitor& v) {
  v("onLose", onLose);
  v("onChangeMoney", onChangeMoney);
  v("onUpdateScore", onUpdateScore);
}

}  // namespace game
