/*
 * Passes effect triggers on to an animator, by default the one on the component's own object.
 * OnMainCamera gives null when there is no main camera or it carries no FXCamAnimator, so callers
 * check the result before Trigger.
 */
#include "toolkit/fx/fx_cam_animator.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

void FXCamAnimator::OnCreated() {
  if (!animator)
    animator = object().GetComponent<engine::Animator>();
}

void FXCamAnimator::Trigger(std::string_view trigger) {
  if (engine::Animator* a = animator.Get())
    a->SetTrigger(trigger);
}

FXCamAnimator* FXCamAnimator::OnMainCamera(engine::Engine& engine) {
  engine::Camera* camera = engine::Camera::Main(engine);
  return camera != nullptr ? camera->object().GetComponent<FXCamAnimator>() : nullptr;
}

void FXCamAnimator::Reflect(engine::Visitor& v) {
  v("animator", animator);
}

}  // namespace toolkit
