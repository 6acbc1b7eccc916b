/*
 * Combines a graphic's colour with its tint and group alpha; the group alpha touches only the
 * fourth component.
 */
#include "engine/ui/graphic.h"

#include "engine/content/reflect.h"

namespace engine::ui {

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
  glm::vec4 c = color * tint;
  c.w *= groupAlpha;
  return c;
}

void Graphic::Reflect(Visitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
