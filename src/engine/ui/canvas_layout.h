#pragma once
// The layout pass: computes every element's rectangle and placement, top-down, for the
// current screen. Runs at the start of each frame (for touches) and again before the UI
// is drawn (things moved in between); a canvas in which nothing changed keeps its layout. Per
// element, in this order: a layout group's fit flags size it from its children; a WorldAnchor moves
// it over its world point; its rectangle follows from the parent's; canvas groups and clip masks
// combine into it; a layout group on it then drives its children.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/camera_math.h"
#include "engine/ui/canvas.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Graphic;

// What the layout sees of the screen.
struct UiScreen {
  glm::vec2 size{540.0f, 960.0f};  // drawable pixels
  // The main camera (world canvases and world anchors need it); null without one.
  const render::CameraData* camera = nullptr;
};

// The root canvases of a frame, each list in draw order.
struct CanvasList {
  std::vector<Canvas*> screen;  // lowest sortOrder first, then creation order
  std::vector<Canvas*> world;   // creation order
};

class CanvasLayout {
 public:
  // Lays out every active, enabled canvas that has no such canvas above it.
  static CanvasList Run(Engine& engine, const UiScreen& screen);
  // Lays out one canvas (any other canvas below it is treated as plain elements), unless
  // nothing the layout reads changed since its last layout (see canvas_fingerprint.h).
  static void Layout(Canvas& canvas, const UiScreen& screen);

 private:
  static void LayoutNow(Canvas& canvas, const UiScreen& screen);
  struct Inherited {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    int clip = -1;     // what clips the children
    int ownClip = -1;  // what clips the element itself
  };
  struct Parts;
  static void VisitChildren(Canvas& canvas, const SceneObject& parent, const UiRect& parentRect,
                            const glm::mat4& parentMatrix, const Inherited& inherited,
                            const UiScreen& screen);
  static void VisitElement(Canvas& canvas, SceneObject& object, const UiRect& parentRect,
                           const glm::mat4& parentMatrix, Inherited state, const UiScreen& screen);
  // Folds the element's canvas group and mask into `state` and lets its layout group
  // drive its children.
  static void ShapeChildren(Canvas& canvas, const SceneObject& object, const Parts& parts,
                            const UiRect& rect, const glm::mat4& matrix, Inherited& state);
  // Appends the element and its graphics to the canvas's draw order.
  static void Record(Canvas& canvas, const SceneObject& object, RectTransform& rect,
                     const Inherited& state);
  static Parts FindParts(const SceneObject& object);
};

// The active children of `object` that carry a RectTransform, in sibling order.
void CollectRectChildren(const SceneObject& object, std::vector<RectTransform*>& out);

}  // namespace engine::ui
