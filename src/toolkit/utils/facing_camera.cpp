/*
 * Copies the camera's rotation instead of aiming at its position, so objects stay parallel to the
 * screen.
 */
#include "toolkit/utils/facing_camera.h"

#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

void FacingCamera::OnLateUpdate() {
  if (engine::Camera* camera = engine::Camera::Main(engine()))
    transform().SetRotation(camera->transform().rotation());
}

}  // namespace toolkit
