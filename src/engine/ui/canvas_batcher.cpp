/*
 * Walks each canvas's graphics in draw order and lets them write their geometry through one
 * UiMeshWriter per canvas. It relies on the element, clip and matrix data left by the layout pass,
 * so layout must run first.
 */
#include "engine/ui/canvas_batcher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/ui_mesh_writer.h"

namespace engine::ui {

void BatchCanvas(Canvas& canvas, const PopulateContext& context, render::UiMesh& out) {
  UiMeshWriter writer(out);
  // A copy, because the scale, world flag and per-element alpha are overwritten while the caller's
  // context serves the next canvas.
  PopulateContext element = context;
  element.scaleFactor = canvas.scaleFactor();
  element.world = canvas.isWorld();
  const std::vector<ClipRect>& clips = canvas.clips();
  for (const CanvasGraphic& item : canvas.graphics()) {
    const RectTransform& rect = *item.element;
    if (rect.groupAlpha() <= 0.0f || item.graphic->destroyed())
      continue;
    bool clipped = false;
    glm::ivec4 clip(0);
    if (!canvas.isWorld() && rect.clip() >= 0) {
      const ClipRect& c = clips[static_cast<std::size_t>(rect.clip())];
      // Rounds outward so partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21, a
      // width of 11.
      const glm::ivec2 lo(static_cast<int>(std::floor(c.min.x)),
                          static_cast<int>(std::floor(c.min.y)));
      const glm::ivec2 hi(static_cast<int>(std::ceil(c.max.x)),
                          static_cast<int>(std::ceil(c.max.y)));
      clipped = true;
      // Stored as origin and size; an inverted rectangle gets size 0 rather than a negative one.
      clip = glm::ivec4(lo, glm::max(hi - lo, glm::ivec2(0)));
    }
    writer.BeginElement(rect.uiMatrix(), clipped, clip);
    element.alpha = rect.groupAlpha();
    item.graphic->Populate(writer, rect.rect(), element);
  }
}

void BatchCanvases(const CanvasList& canvases, const UiScreen& screen,
                   const PopulateContext& context, render::RenderFrame& frame) {
  for (Canvas* canvas : canvases.screen)
    BatchCanvas(*canvas, context, frame.screenUi);
  if (canvases.world.empty())
    return;
  std::vector<std::pair<float, Canvas*>> order;
  // Without a camera, distances are measured from the world origin.
  const glm::vec3 eye = screen.camera != nullptr ? screen.camera->position : glm::vec3(0.0f);
  for (Canvas* canvas : canvases.world)
    order.emplace_back(glm::distance(glm::vec3(canvas->uiMatrix()[3]), eye), canvas);
  // Farther canvases go first so nearer ones blend over them; the stable sort keeps list order at
  // equal distances.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, canvas] : order)
    BatchCanvas(*canvas, context, frame.worldUi);
}

}  // namespace engine::ui
