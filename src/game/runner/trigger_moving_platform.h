#pragma once
// TriggerMovingPlatform: a zone that starts its platforms and hides its objects when the
// runner reaches it (TriggerMovingPlatformHandler on the runner). Platforms naming it as
// their triggerMoving register themselves when they first become active. It keeps no
// used flag: reaching it again starts the platforms again (which does nothing to running
// ones).

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/moving_platform.h"

namespace engine {
class SceneObject;
}

namespace game {

class TriggerMovingPlatform final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> _ListObjectToDisable;

  // Registers a platform (once; null is ignored).
  void Init(MovingPlatform* platform);
  // Starts every registered platform in registration order, then hides the objects.
  void ActiveObstacle();
  [[nodiscard]] const std::vector<engine::Ref<MovingPlatform>>& platforms() const {
    return platforms_;
  }

  static void DescribeOperations(engine::OperationsBuilder<TriggerMovingPlatform>& ops);
  void Reflect(engine::Visitor& v) override;

 private:
  std::vector<engine::Ref<MovingPlatform>> platforms_;
};

// The runner's side: starts the TriggerMovingPlatform on a collider it meets (or on the
// collider's parents).
class TriggerMovingPlatformHandler final : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
