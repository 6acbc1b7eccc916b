/*
 * Hides a trigger's listed objects when the runner touches it and shows them again on a revive.
 * The handler on the runner does the hiding, the run controller's onRevive event the showing, and
 * both go through ActiveObjects.
 */
#include "game/runner/disable_object_on_trigger.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/run_controller_lookup.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

void DisableObjectOnTrigger::OnCreated() {
  // Without a run controller there is no subscription, and hidden objects stay hidden after a
  // revive.
  if (CoreController* core = FindRunController(*this))
    reviveConnection_ = core->onRevive.Add(this, [this] { OnRevive(); });
}

void DisableObjectOnTrigger::ActiveObjects(bool active) {
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::New_Game_Cam))
    return;
  for (const auto& ref : listObjectsToDisable) {
    if (engine::SceneObject* o = ref.Get())
      o->SetActive(active);
  }
}

void DisableObjectOnTrigger::OnRevive() {
  // ActiveObjects tests New_Game_Cam itself, so a revive needs both features on to show anything.
  if (ABFeaturesController::IsActive(engine(), ABFeatures::Checkpoints))
    ActiveObjects(true);
}

void DisableObjectOnTrigger::Reflect(engine::Visitor& v) {
  v("listObjectsToDisable", listObjectsToDisable);
}

void DisableObjectOnTriggerHandler::OnTriggerEnter(engine::Collider& other) {
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::New_Game_Cam))
    return;
  if (auto* zone = other.object().GetComponent<DisableObjectOnTrigger>())
    zone->ActiveObjects(false);
}

}  // namespace game
