/*
 * Projects a 3D world point to screen pixels, carries it through the inverse of the parent's
 * matrix into the parent's own space, and stores it as the anchored position that puts the
 * element's pivot there.
 */
#include "engine/ui/world_anchor.h"

#include <glm/matrix.hpp>

#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

glm::vec3 WorldAnchor::WorldPoint() const {
  if (Transform* t = target.Get())
    return t->position() + worldOffset;
  return worldPosition + worldOffset;
}

void WorldAnchor::Reflect(Visitor& v) {
  v("target", target);
  v("worldOffset", worldOffset);
  v("worldPosition", worldPosition);
  v("screenOffset", screenOffset);
}

bool AnchorToWorldPoint(RectTransform& element, const UiRect& parentRect,
                        const glm::mat4& parentMatrix, const render::CameraData& camera,
                        const glm::vec2& screenSize, const glm::vec3& world,
                        const glm::vec2& screenOffset) {
  const glm::vec3 screen = render::WorldToScreenPoint(camera, screenSize, world);
  // Negated on purpose: a NaN depth fails the comparison too, so it is rejected like zero or a
  // negative depth.
  if (!(screen.z > 0.0f))
    return false;
  const glm::vec4 local = glm::inverse(parentMatrix) * glm::vec4(screen.x, screen.y, 0.0f, 1.0f);
  element.anchoredPosition =
      AnchoredPositionFor(parentRect, element.anchors(), glm::vec2(local) + screenOffset);
  return true;
}

}  // namespace engine::ui
