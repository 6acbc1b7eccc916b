#pragma once
// AIHandler: on the runner; raises onAIDisable for an active rival runner (on the collider
// it meets or its parents). The Player makes the contact.

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class AIBase;

class AIHandler final : public engine::Component {
 public:
  engine::Event<AIBase*> onAIDisable;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
