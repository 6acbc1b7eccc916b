/*
 * Turns a screen point into element-space points and collects the graphics it hits. RaycastAll
 * orders the canvases, HitsOf walks one canvas's graphics from last drawn to first, and
 * ScreenToElement does the conversion for each. It reads the matrices and clips left by the last
 * layout, so the layout must have run before.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

// Carries the ray into the element's space, where the element lies in the plane z = 0, and solves
// for the crossing: origin z 5 and direction z -0.5 give t = 10.
std::optional<ElementPoint> RayToPlane(const glm::mat4& placement, const render::Ray& ray) {
  const glm::mat4 inverse = glm::inverse(placement);
  const glm::vec3 origin(inverse * glm::vec4(ray.origin, 1.0f));
  // With w = 0 the translation does not apply. The direction is left unnormalized, so t measures
  // the same distance along the original ray and can be compared between canvases.
  const glm::vec3 direction(inverse * glm::vec4(ray.direction, 0.0f));
  if (std::abs(direction.z) < 1e-8f)
    return std::nullopt;
  const float t = -origin.z / direction.z;
  // Written as a negated comparison so that a NaN is rejected too, along with crossings behind the
  // ray's origin.
  if (!(t >= 0.0f) || !std::isfinite(t))
    return std::nullopt;
  return ElementPoint{glm::vec2(origin + direction * t), t};
}

void HitsOf(Canvas& canvas, const glm::vec2& screenPoint, const UiScreen& screen,
            std::vector<UiHit>& out) {
  const auto& graphics = canvas.graphics();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic& graphic = *it->graphic;
    RectTransform& element = *it->element;
    if (!graphic.raycastTarget || !element.groupBlocksRaycasts() || graphic.destroyed())
      continue;
    // clip() is an index into the canvas's clips, negative for none. The clips are tested against
    // the screen point, so they apply to screen canvases alone.
    if (!canvas.isWorld() && element.clip() >= 0 &&
        !canvas.clips()[static_cast<std::size_t>(element.clip())].Contains(screenPoint)) {
      continue;
    }
    const std::optional<ElementPoint> point = ScreenToElement(element, screenPoint, screen);
    if (!point || !element.rect().Contains(point->local))
      continue;
    out.push_back({&graphic, &element, &canvas, point->local, point->distance});
  }
}

}  // namespace

std::optional<ElementPoint> ScreenToElement(const RectTransform& element,
                                            const glm::vec2& screenPoint, const UiScreen& screen) {
  const Canvas* canvas = element.canvas();
  if (canvas != nullptr && canvas->isWorld()) {
    if (screen.camera == nullptr)
      return std::nullopt;
    return RayToPlane(element.uiMatrix(),
                      render::ScreenPointToRay(*screen.camera, screen.size, screenPoint));
  }
  // On a screen canvas uiMatrix leads to screen pixels, so its inverse brings the point back.
  const glm::vec4 local = glm::inverse(element.uiMatrix()) * glm::vec4(screenPoint, 0.0f, 1.0f);
  return ElementPoint{glm::vec2(local), 0.0f};
}

std::vector<UiHit> RaycastAll(const CanvasList& canvases, const glm::vec2& screenPoint,
                              const UiScreen& screen) {
  std::vector<UiHit> hits;
  for (auto it = canvases.screen.rbegin(); it != canvases.screen.rend(); ++it)
    HitsOf(**it, screenPoint, screen, hits);
  if (screen.camera == nullptr || canvases.world.empty())
    return hits;
  // World canvases nearest first, by where the ray meets each canvas's own plane.
  const render::Ray ray = render::ScreenPointToRay(*screen.camera, screen.size, screenPoint);
  std::vector<std::pair<float, Canvas*>> order;
  for (Canvas* canvas : canvases.world) {
    if (const auto point = RayToPlane(canvas->uiMatrix(), ray))
      order.emplace_back(point->distance, canvas);
  }
  // A stable sort keeps canvases at equal distance in their list order.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, canvas] : order)
    HitsOf(*canvas, screenPoint, screen, hits);
  return hits;
}

}  // namespace engine::ui
