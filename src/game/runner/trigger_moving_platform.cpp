/*
 * Starts a group of platforms and hides a group of objects when the runner's handler enters the
 * trigger. Platforms arrive through Init and objects through the reflected list; ActiveObstacle
 * walks both, and can also be run as a named operation.
 */
#include "game/runner/trigger_moving_platform.h"

#include <algorithm>

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/moving_platform.h"

namespace game {

void TriggerMovingPlatform::Init(MovingPlatform* platform) {
  if (platform == nullptr)
    return;
  // Compares resolved pointers, so a repeated Init of one platform leaves the list and its
  // starting order unchanged.
  const bool known = std::any_of(platforms_.begin(), platforms_.end(),
                                 [platform](const auto& ref) { return ref.Get() == platform; });
  if (!known)
    platforms_.emplace_back(platform);
}

void TriggerMovingPlatform::ActiveObstacle() {
  for (const auto& ref : platforms_) {
    // A reference that resolves to null is skipped and the rest still start.
    if (MovingPlatform* platform = ref.Get())
      platform->Activate(true);
  }
  for (const auto& ref : _ListObjectToDisable) {
    if (engine::SceneObject* hidden = ref.Get())
      hidden->SetActive(false);
  }
}

void TriggerMovingPlatform::DescribeOperations(
    engine::OperationsBuilder<TriggerMovingPlatform>& ops) {
  ops.Add("ActiveObstacle", &TriggerMovingPlatform::ActiveObstacle);
}

void TriggerMovingPlatform::Reflect(engine::Visitor& v) {
  v("_ListObjectToDisable", _ListObjectToDisable);
}

void TriggerMovingPlatformHandler::OnTriggerEnter(engine::Collider& other) {
  if (auto* trigger = other.object().GetComponentInParent<TriggerMovingPlatform>())
    trigger->ActiveObstacle();
}

}  // namespace game
