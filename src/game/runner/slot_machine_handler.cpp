#include "game/runner/slot_machine_handler.h"

#include "engine/physics/collider.h"
#include "engine/reflect.h"
#include "engine/scene_object.h"
#include "game/runner/slot_machine.h"

namespace game {

void SlotMachineHandler::OnTriggerEnter(engine::Collider& other) {
  auto* machine = other.object().GetComponentInParent<SlotMachine>();
  if (machine != nullptr && !machine->isUse())
    onUseSlotMachine.Raise(machine);
}

void SlotMachineHandler::Reflect(engine::Visitor& v) {
  v("onUseSlotMachine", onUseSlotMachine);
}

}  // namespace game
