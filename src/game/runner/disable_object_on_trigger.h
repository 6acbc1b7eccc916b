#pragma once
// DisableObjectOnTrigger: objects hidden for the alternative game camera ("New_Game_Cam")
// when the runner reaches this trigger (DisableObjectOnTriggerHandler on the runner, which
// looks on the touched collider's own object only). Under "Checkpoints" a revive shows
// them again.

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class DisableObjectOnTrigger final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> listObjectsToDisable;

  // Under "New_Game_Cam": every listed object's active state becomes `active`.
  void ActiveObjects(bool active);
  // Under "Checkpoints": ActiveObjects(true).
  void OnRevive();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  engine::ScopedConnection reviveConnection_;
};

class DisableObjectOnTriggerHandler final : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
