#pragma once
// RectTransform: the rectangle of a UI element, next to its object's Transform. The
// canvas layout pass computes the rectangle from the parent's and writes the pivot's
// place into the Transform's local position (x, y; z is left alone); the Transform's
// rotation and scale apply as usual.
//
// Content:
//   {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
//    "pivot": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [-80, 160]}
//
// Anchors are fractions of the parent's rectangle (0 left/bottom, 1 right/top); equal
// anchors pin a point, different ones stretch the element with its parent. The element's
// size is the anchors' span plus sizeDelta; its pivot (a fraction of its own rectangle)
// sits at the anchors' pivot-weighted point plus anchoredPosition. Units are the canvas's
// (reference pixels of the 1080 × 1920 design for screen canvases).

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine::ui {

class Canvas;

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  [[nodiscard]] glm::vec2 max() const { return min + size; }
  [[nodiscard]] glm::vec2 center() const { return min + size * 0.5f; }
  // Edges included.
  [[nodiscard]] bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

struct RectAnchors {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

// Where an element goes inside its parent's rectangle (both in the parent's space).
struct RectPlacement {
  glm::vec2 pivotPosition{0.0f};  // in the parent's local space
  UiRect local;                   // in the element's own space: the pivot at the origin
};
[[nodiscard]] RectPlacement PlaceRect(const UiRect& parent, const RectAnchors& anchors);
// The anchoredPosition that puts the pivot of an element with `anchors` at `point` of
// the parent's space.
[[nodiscard]] glm::vec2 AnchoredPositionFor(const UiRect& parent, const RectAnchors& anchors,
                                            const glm::vec2& point);

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  RectTransform() = default;
  // A copy takes the authored fields; the computed state waits for the next layout.
  RectTransform(const RectTransform& other);

  [[nodiscard]] RectAnchors anchors() const {
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
  }
  void SetAnchors(const RectAnchors& a);
  // Fills the parent's rectangle, less `inset` on each side.
  void Stretch(float inset = 0.0f);

  // ---- Computed by the canvas layout pass (valid after it ran this frame) ------------
  // The rectangle in this element's own space (the pivot is the origin).
  [[nodiscard]] const UiRect& rect() const { return rect_; }
  // Element space → canvas output: screen pixels for screen canvases, world units for
  // world canvases. Includes the visual scale below.
  [[nodiscard]] const glm::mat4& uiMatrix() const { return uiMatrix_; }
  // The canvas that laid this element out last, null before.
  [[nodiscard]] Canvas* canvas() const { return canvas_; }
  // Canvas groups from here up, combined.
  [[nodiscard]] float groupAlpha() const { return groupAlpha_; }
  [[nodiscard]] bool groupInteractable() const { return groupInteractable_; }
  [[nodiscard]] bool groupBlocksRaycasts() const { return groupBlocksRaycasts_; }
  // Index into the canvas's clip rectangles, -1 when nothing clips this element.
  [[nodiscard]] int clip() const { return clip_; }
  // Position in its canvas's draw order.
  [[nodiscard]] int drawOrder() const { return drawOrder_; }
  // The four corners of rect() through uiMatrix() (bottom-left, bottom-right, top-right,
  // top-left).
  void GetOutputCorners(glm::vec3 (&corners)[4]) const;

  // A scale that only shows: pressed buttons shrink with it without touching the
  // Transform (animations own that). Multiplies the Transform's scale, about the pivot.
  float visualScale = 1.0f;

  void Reflect(Visitor& v) override;

 private:
  friend class CanvasLayout;
  UiRect rect_;
  glm::mat4 uiMatrix_{1.0f};
  Canvas* canvas_ = nullptr;
  float groupAlpha_ = 1.0f;
  bool groupInteractable_ = true;
  bool groupBlocksRaycasts_ = true;
  int clip_ = -1;
  int drawOrder_ = 0;
};

}  // namespace engine::ui
