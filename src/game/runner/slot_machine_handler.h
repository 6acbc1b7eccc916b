#pragma once
// SlotMachineHandler: on the runner; raises onUseSlotMachine for a machine not used yet
// (on the collider it meets or its parents). The Player uses the machine.

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class SlotMachine;

class SlotMachineHandler final : public engine::Component {
 public:
  engine::Event<SlotMachine*> onUseSlotMachine;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
