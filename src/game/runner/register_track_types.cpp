/*
 * Fills one engine's registries with the types that make up a track, from pickups and gates to
 * rivals, checkpoints and footsteps. Components go into the component registry under the name of
 * their class, and the animator state behaviour goes into a registry of its own. Nothing is
 * created here, only names are bound to types.
 */
#include "game/runner/register_track_types.h"

#include "engine/animation/state_behaviour.h"
#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "game/runner/ai_base.h"
#include "game/runner/ai_handler.h"
#include "game/runner/checkpoints.h"
#include "game/runner/checkpoints_handler.h"
#include "game/runner/chest_room_key.h"
#include "game/runner/continue_pick_up_handler.h"
#include "game/runner/continue_pick_up_zone.h"
#include "game/runner/disable_object_on_trigger.h"
#include "game/runner/doors.h"
#include "game/runner/end_anim_bool.h"
#include "game/runner/gate_value_text.h"
#include "game/runner/moving_platform.h"
#include "game/runner/pick_up_item_handler.h"
#include "game/runner/slot_machine.h"
#include "game/runner/slot_machine_handler.h"
#include "game/runner/steps_sounds.h"
#include "game/runner/threshold_rich_label.h"
#include "game/runner/trigger_moving_platform.h"
#include "game/runner/turn_zone.h"

namespace game {

void RegisterTrackTypes(engine::Engine& engine, engine::AssetDatabase& /*assets*/) {
  // The registry is taken from the engine passed in, not from a global, so a second engine needs
  // its own call.
  engine::ComponentRegistry& components = engine.registry();
  // Pickups.
  components.Register<PickUpItemHandler>("PickUpItemHandler");
  components.Register<Doors>("Doors");
  components.Register<GateValueText>("GateValueText");
  components.Register<ContinuePickUpHandler>("ContinuePickUpHandler");
  components.Register<ContinuePickUpZone>("ContinuePickUpZone");
  components.Register<ChestRoomKey>("ChestRoomKey");
  // Obstacles and trigger zones.
  components.Register<MovingPlatform>("MovingPlatform");
  // The zone and its handler are separate components with separate names, as with the turn zones,
  // slot machines and object disablers below; registering one does not register the other.
  components.Register<TriggerMovingPlatform>("TriggerMovingPlatform");
  components.Register<TriggerMovingPlatformHandler>("TriggerMovingPlatformHandler");
  components.Register<TurnZone>("TurnZone");
  components.Register<TurnZoneHandler>("TurnZoneHandler");
  components.Register<SlotMachine>("SlotMachine");
  components.Register<SlotMachineHandler>("SlotMachineHandler");
  components.Register<DisableObjectOnTrigger>("DisableObjectOnTrigger");
  components.Register<DisableObjectOnTriggerHandler>("DisableObjectOnTriggerHandler");
  components.Register<ThresholdRichLabel>("ThresholdRichLabel");
  // Rival runners.
  components.Register<AIBase>("AIBase");
  components.Register<AIHandler>("AIHandler");
  // Checkpoints.
  components.Register<Checkpoints>("Checkpoints");
  components.Register<CheckpointsHandler>("CheckpointsHandler");
  // Footsteps.
  components.Register<StepsSounds>("StepsSounds");
  // EndAnimBool is attached to animator states rather than scene objects, so it belongs in the
  // state behaviour registry, not among the components.
  engine.stateBehaviours().Register<EndAnimBool>("EndAnimBool");
}

}  // namespace game
