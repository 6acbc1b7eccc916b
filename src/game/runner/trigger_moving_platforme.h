#pragma once
// TriggerMovingPlatforme: a zone that starts its platforms and hides its objects when the
// runner reaches it (TriggerMovingPlatformeHandler on the runner). Platforms naming it as
// their triggerMoving register themselves when they first become active. It keeps no
// used flag: reaching it again starts the platforms again (which does nothing to running
// ones).

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/runner/moving_platforme.h"

namespace engine {
class SceneObject;
}

namespace game {

class TriggerMovingPlatforme final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> _ListObjectToDisable;

  // Registers a platform (once; null is ignored).
  void Init(MovingPlatforme* platform);
  // Starts every registered platform in registration order, then hides the objects.
  void ActiveObstacle();
  [[nodiscard]] const std::vector<engine::Ref<MovingPlatforme>>& listPlatforme() const {
    return listPlatforme_;
  }

  static void DescribeOperations(engine::OperationsBuilder<TriggerMovingPlatforme>& ops);
  void Reflect(engine::Visitor& v) override;

 private:
  std::vector<engine::Ref<MovingPlatforme>> listPlatforme_;
};

// The runner's side: starts the TriggerMovingPlatforme on a collider it meets (or on the
// collider's parents).
class TriggerMovingPlatformeHandler final : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
