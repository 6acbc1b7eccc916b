/*
 * On trigger entry, activates the registered platforms and then deactivates the listed objects.
 * The handler finds the zone from the touched collider and calls ActiveObstacle, which is also
 * offered as a named operation; Init must have run for a platform before that call for it to be
 * started.
 */
#include "game/runner/trigger_moving_platforme.h"

#include <algorithm>

#include "engine/operations.h"
#include "engine/physics/collider.h"
#include "engine/reflect.h"
#include "engine/scene_object.h"
#include "game/runner/moving_platforme.h"

namespace game {

void TriggerMovingPlatforme::Init(MovingPlatforme* platform) {
  if (platform == nullptr)
    return;
  // Without this check a platform that registers twice would be activated twice in each pass.
  const bool known = std::any_of(listPlatforme_.begin(), listPlatforme_.end(),
                                 [platform](const auto& ref) { return ref.Get() == platform; });
  if (!known)
    listPlatforme_.emplace_back(platform);
}

void TriggerMovingPlatforme::ActiveObstacle() {
  for (const auto& ref : listPlatforme_) {
    if (MovingPlatforme* platform = ref.Get())
      platform->Activate(true);
  }
  for (const auto& ref : _ListObjectToDisable) {
    // Entries that no longer resolve are passed over, not removed from the list.
    if (engine::SceneObject* hidden = ref.Get())
      hidden->SetActive(false);
  }
}

void TriggerMovingPlatforme::DescribeOperations(
    engine::OperationsBuilder<TriggerMovingPlatforme>& ops) {
  ops.Add("ActiveObstacle", &TriggerMovingPlatforme::ActiveObstacle);
}

void TriggerMovingPlatforme::Reflect(engine::Visitor& v) {
  v("_ListObjectToDisable", _ListObjectToDisable);
}

void TriggerMovingPlatformeHandler::OnTriggerEnter(engine::Collider& other) {
  if (auto* trigger = other.object().GetComponentInParent<TriggerMovingPlatforme>())
    trigger->ActiveObstacle();
}

}  // namespace game
