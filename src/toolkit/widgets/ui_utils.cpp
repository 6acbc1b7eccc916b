/*
 * Answers two questions about the UI: whether something touchable lies under a point, and where an
 * element must sit to cover a spot in the world. Placement runs from world point to viewport
 * fraction, to pixel, to the parent's local space, to an anchored position. No state is kept
 * between calls.
 */
#include "toolkit/widgets/ui_utils.h"

#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_system.h"

namespace toolkit {

bool UIUtils::IsInputBlocked(engine::Engine& engine, const glm::vec2& inputPos) {
  auto* ui = engine.FindSystem<engine::ui::UISystem>();
  if (ui == nullptr)
    return false;
  for (const engine::ui::UiHit& hit : ui->RaycastAll(inputPos)) {
    if (hit.graphic == nullptr)
      continue;
    const engine::SceneObject& o = hit.graphic->object();
    // Any other graphic lets the search go on to those beneath it, so a plain picture over a
    // button does not hide the button.
    if (o.GetComponent<engine::ui::Button>() != nullptr ||
        o.GetComponent<engine::ui::InputBlocker>() != nullptr) {
      return true;
    }
  }
  return false;
}

void UIUtils::AlignToWorldPosition(const glm::vec3& targetWorldPosition,
                                   engine::ui::RectTransform& uiObjectToAlign) {
  engine::Engine& e = uiObjectToAlign.engine();
  const engine::Camera* camera = engine::Camera::Main(e);
  engine::SceneObject* parent = uiObjectToAlign.object().parent();
  const auto* parentRect =
      parent != nullptr ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (camera == nullptr || parentRect == nullptr)
    return;
  const glm::vec3 viewport = camera->WorldToViewportPoint(targetWorldPosition);
  // A point on or behind the camera plane has no meaningful place on screen.
  if (viewport.z <= 0)
    return;
  engine::ui::UiScreen screen;
  if (auto* ui = e.FindSystem<engine::ui::UISystem>())
    screen = ui->screen();
  else
    screen.size = {e.input().screenWidth(), e.input().screenHeight()};
  // Viewport fractions become pixels: (0.5, 0.25) on a 1080 by 1920 screen gives (540, 480).
  const glm::vec2 pixel(viewport.x * screen.size.x, viewport.y * screen.size.y);
  const auto point = engine::ui::ScreenToElement(*parentRect, pixel, screen);
  if (!point)
    return;
  uiObjectToAlign.anchoredPosition =
      engine::ui::AnchoredPositionFor(parentRect->rect(), uiObjectToAlign.anchors(), point->local);
}

void UIUtils::AlignToWorldObject(const engine::Transform& worldObject,
                                 engine::ui::RectTransform& uiObjectToAlign) {
  AlignToWorldPosition(worldObject.position(), uiObjectToAlign);
}

}  // namespace toolkit
