/*
 * Chooses between two clip lists by the wealth currently displayed, not its target, and calls the
 * clip player each frame while the runner moves fast enough. HeelsNow supplies the choice to
 * OnUpdate.
 */
#include "game/runner/steps_sounds.h"

#include "engine/content/reflect.h"
#include "game/runner/move_player.h"
#include "game/runner/rich_manage_player.h"

namespace game {

bool StepsSounds::HeelsNow() const {
  const Player* runner = player.Get();
  const CoreDef* def = GetCoreDef();
  if (runner == nullptr || def == nullptr || !runner->richManagePlayer)
    return false;
  return def->HaveMinLevelRich(minLevelHeelsSound, runner->richManagePlayer->richPoor());
}

void StepsSounds::OnUpdate() {
  const Player* runner = player.Get();
  toolkit::RandomAudioWithDelay* feet = randomAudio.Get();
  if (runner == nullptr || feet == nullptr || !runner->movePlayer)
    return;
  if (runner->movePlayer->speed() < kMinSpeed)
    return;
  // Chosen again on each moving frame, so crossing the tier in either direction changes the list
  // without any event.
  feet->randomClips = HeelsNow() ? HeelsSteps : normalSteps;
  feet->PlayNext();
}

void StepsSounds::Reflect(engine::Visitor& v) {
  v("player", player);
  v("randomAudio", randomAudio);
  v("minLevelHeelsSound", minLevelHeelsSound);
  v("normalSteps", normalSteps);
  v("HeelsSteps", HeelsSteps);
}

}  // namespace game
