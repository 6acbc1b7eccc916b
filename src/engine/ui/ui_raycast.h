#pragma once
// Touch picking over the canvases' graphics: which graphics lie under a screen point,
// topmost first. Screen canvases come first (highest sortOrder first), then world
// canvases nearest the main camera first; inside a canvas, later-drawn graphics first.
// Only enabled graphics marked raycastTarget on active elements count (an alpha of 0
// does not matter); a canvas group with blocksRaycasts false removes its subtree, and
// a clip mask removes what it hides.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/canvas_layout.h"

namespace engine::ui {

class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  RectTransform* element = nullptr;
  Canvas* canvas = nullptr;
  // The point in the element's own space.
  glm::vec2 localPoint{0.0f};
  // Along the camera ray, in world units (world canvases); 0 on screen canvases.
  float distance = 0.0f;
};

// Where a screen point falls in an element's own space, with the ray distance for world
// canvases. Empty when a world canvas's plane is not in front of the camera along the ray
// (or there is no camera for it).
struct ElementPoint {
  glm::vec2 local{0.0f};
  float distance = 0.0f;
};
[[nodiscard]] std::optional<ElementPoint> ScreenToElement(const RectTransform& element,
                                                          const glm::vec2& screenPoint,
                                                          const UiScreen& screen);

// Every graphic under `screenPoint` (drawable pixels, origin bottom-left), topmost first,
// using the canvases' last layout.
[[nodiscard]] std::vector<UiHit> RaycastAll(const CanvasList& canvases,
                                            const glm::vec2& screenPoint, const UiScreen& screen);

}  // namespace engine::ui
