#include "game/runner/register_track_types.h"

#include "engine/animation/state_behaviour.h"
#include "engine/asset_database.h"
#include "engine/component_registry.h"
#include "game/runner/checkpoints.h"
#include "game/runner/checkpoints_handler.h"
#include "game/runner/chest_room_key.h"
#include "game/runner/continue_pick_up_handler.h"
#include "game/runner/conutinue_pick_up_zone.h"
#include "game/runner/disable_object_on_trigger.h"
#include "game/runner/doors.h"
#include "game/runner/end_anim_bool.h"
#include "game/runner/gate_value_text.h"
#include "game/runner/moving_platforme.h"
#include "game/runner/pick_up_item_handler.h"
#include "game/runner/slot_machine.h"
#include "game/runner/slot_machine_handler.h"
#include "game/runner/steps_sounds.h"
#include "game/runner/threshold_rich_label.h"
#include "game/runner/trigger_moving_platforme.h"
#include "game/runner/turn_zone.h"
#include "services/local_publishing_service.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/button_sounds_controller.h"
#include "toolkit/audio/random_audio_with_delay.h"
#include "toolkit/audio/sfx_instance.h"
#include "toolkit/fx/delayed_destroy.h"
#include "toolkit/fx/fx.h"
#include "toolkit/fx/fx_cam_animator.h"

namespace game {

void RegisterTrackTypes(engine::ComponentRegistry& components, engine::AssetDatabase& /*assets*/) {
  // Pickups.
  components.Register<PickUpItemHandler>("PickUpItemHandler");
  components.Register<Doors>("Doors");
  components.Register<GateValueText>("GateValueText");
  components.Register<ContinuePickUpHandler>("ContinuePickUpHandler");
  components.Register<ConutinuePickUpZone>("ConutinuePickUpZone");
  components.Register<ChestRoomKey>("ChestRoomKey");
  // Obstacles and trigger zones.
  components.Register<MovingPlatforme>("MovingPlatforme");
  components.Register<TriggerMovingPlatforme>("TriggerMovingPlatforme");
  components.Register<TriggerMovingPlatformeHandler>("TriggerMovingPlatformeHandler");
  components.Register<TurnZone>("TurnZone");
  components.Register<TurnZoneHandler>("TurnZoneHandler");
  components.Register<SlotMachine>("SlotMachine");
  components.Register<SlotMachineHandler>("SlotMachineHandler");
  components.Register<DisableObjectOnTrigger>("DisableObjectOnTrigger");
  components.Register<DisableObjectOnTriggerHandler>("DisableObjectOnTriggerHandler");
  components.Register<ThresholdRichLabel>("ThresholdRichLabel");
  // Checkpoints and the publishing service they report to.
  components.Register<Checkpoints>("Checkpoints");
  components.Register<CheckpointsHandler>("CheckpointsHandler");
  components.Register<LocalPublishingService>("LocalPublishingService");
  // Sound and effects.
  components.Register<toolkit::SFXInstance>("SFXInstance");
  components.Register<toolkit::AudioManager>("AudioManager");
  components.Register<toolkit::RandomAudioWithDelay>("RandomAudioWithDelay");
  components.Register<toolkit::ButtonSoundsController>("ButtonSoundsController");
  components.Register<toolkit::ButtonClickSound>("ButtonClickSound");
  components.Register<StepsSounds>("StepsSounds");
  components.Register<toolkit::FX>("FX");
  components.Register<toolkit::FXCamAnimator>("FXCamAnimator");
  components.Register<toolkit::DelayedDestroy>("DelayedDestroy");
  // Behaviour types are code, shared by every engine; registering again replaces.
  engine::StateBehaviourTypes::Shared().Register<EndAnimBool>("EndAnimBool");
}

}  // namespace game
