/*
 * Gives a checkpoint spot its marker when the spot first becomes active, and switches the marker's
 * animator when the runner passes. With the feature off or no marker in the progression, both
 * references stay null.
 */
#include "game/runner/checkpoints.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shell/progression_def.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

void Checkpoints::OnFirstActive() {
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::Checkpoints))
    return;
  const CoreDef* def = GetCoreDef();
  const ProgressionDef* progression = def != nullptr ? def->GetProgression() : nullptr;
  engine::SceneObject* markerTemplate =
      progression != nullptr ? progression->Checkpoints.Get() : nullptr;
  if (markerTemplate == nullptr) {
    engine().log().Warning("The progression names no Checkpoints marker: the spot shows none",
                           this);
    return;
  }
  marker_ = engine().Instantiate(*markerTemplate, &transform());
  anim_ = marker_->GetComponentInChildren<engine::Animator>(true);
}

void Checkpoints::PassCheckpoint() {
  // Recorded before the animator is looked up, so a spot without a marker still counts as passed.
  isPass_ = true;
  if (engine::Animator* a = anim_.Get())
    a->SetBool("Pass", true);
}

}  // namespace game
