/*
 * Looks upward from the touched collider, so a machine may carry its colliders on child objects;
 * the isUse check keeps a used machine from raising the event again.
 */
#include "game/runner/slot_machine_handler.h"

#include "engine/content/reflect.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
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
