#pragma once
// Canvas: the root of a UI tree. Every element below it carries a RectTransform;
// objects without one (a 3D model shown in the UI) are left out of the UI with their
// subtrees. Siblings draw in order, parents before children. A canvas below another
// canvas is part of the outer one (its Canvas component does nothing).
//
// Screen canvases are scaled so that the whole reference design fits the screen: scale
// factor = min(screen width / referenceWidth, screen height / referenceHeight). The design
// is 1080 x 1920; a taller phone (9:21) gets more height, a wider screen (3:4 tablet) more
// width, and nothing designed inside 1080 x 1920 ever falls off the screen. Their Transform
// is placed on the screen's centre with the scale factor as scale, so element positions in
// the world are screen pixels. They draw over the 3D scene, lowest sortOrder first (ad and
// popup overlays use higher orders).
//
// A canvas with `safeArea` lays its children out in the screen's safe area: the screen
// less `reservedBottom` design units at its foot (the ad banner's strip). Its own rect is
// that area; the transform stays on the screen's centre, so screen <-> canvas conversions
// are the same as for any screen canvas.
//
// World canvases sit where their Transform puts them (the gauge over the runner, gate
// counters): drawn in the 3D pass, depth-tested, facing as placed; ray-cast through the
// main camera. Their size is the RectTransform's sizeDelta on the canvas object (in
// canvas units, scaled into the world by the Transform's scale).
//
// Content:
//   {"type": "Canvas", "renderMode": "screen", "sortOrder": 10}

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class RenderMode : std::uint8_t { Screen, World };

// The size screens are designed at (portrait 1080 × 1920).
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// Screen pixels per design unit for a screen canvas on a screen of `size` pixels.
[[nodiscard]] float ScreenScaleFactor(const glm::vec2& size, float referenceWidth,
                                      float referenceHeight);

// A clip rectangle of a screen canvas, in screen pixels (origin bottom-left).
struct ClipRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  [[nodiscard]] bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
};

class Graphic;

// A graphic of a canvas with its element, in draw order.
struct CanvasGraphic {
  Graphic* graphic = nullptr;
  RectTransform* element = nullptr;
};

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::Screen;
  int sortOrder = 0;
  // The design's size; the canvas grows beyond it along the screen's longer side.
  float referenceWidth = kReferenceWidth;
  float referenceHeight = kReferenceHeight;
  // Lay the children out in the safe area (see above) rather than on the whole screen.
  bool safeArea = false;
  float reservedBottom = 0.0f;  // design units kept free at the foot (the ad banner)

  Canvas() = default;
  // A copy takes the settings; the element lists wait for the next layout.
  Canvas(const Canvas& other);

  [[nodiscard]] bool isWorld() const { return renderMode == RenderMode::World; }

  // ---- Computed by the layout pass --------------------------------------------------
  // Screen pixels per canvas unit (1 for world canvases).
  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  // The canvas's own rectangle (its RectTransform's when it has one).
  [[nodiscard]] const UiRect& rect() const { return rect_; }
  // The canvas object's placement: canvas space → screen pixels or world units.
  [[nodiscard]] const glm::mat4& uiMatrix() const { return uiMatrix_; }
  // Every element in draw order (active objects only), as of the last layout.
  [[nodiscard]] const std::vector<RectTransform*>& elements() const { return elements_; }
  // The enabled graphics of those elements, in draw order.
  [[nodiscard]] const std::vector<CanvasGraphic>& graphics() const { return graphics_; }
  [[nodiscard]] const std::vector<ClipRect>& clips() const { return clips_; }
  // Creation order among canvases, for a stable order between equal sort orders.
  [[nodiscard]] std::uint64_t sequence() const { return sequence_; }

  void Reflect(Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  friend class CanvasLayout;
  float scaleFactor_ = 1.0f;
  UiRect rect_;
  glm::mat4 uiMatrix_{1.0f};
  std::vector<RectTransform*> elements_;
  std::vector<CanvasGraphic> graphics_;
  std::vector<ClipRect> clips_;
  std::uint64_t sequence_ = 0;
  // What the last layout left (see canvas_fingerprint.h), and whether laying out again
  // changed nothing: then the layout is kept while the fingerprint stays the same.
  std::vector<std::uint64_t> fingerprint_;
  std::vector<std::uint64_t> nextFingerprint_;  // scratch of the check
  bool layoutSettled_ = false;
  // Frames left during which a canvas that just changed is laid out without checking
  // (one that animates changes every frame; checking it would only add cost).
  int uncheckedFrames_ = 0;
};

// Combines down the tree: alpha multiplies, interactable and blocksRaycasts must hold for
// every group above an element (ignoreParentGroups starts afresh here).
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void SetAlpha(float value);
  void SetInteractable(bool value) { interactable = value; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  static void DescribeOperations(OperationsBuilder<CanvasGroup>& b);
  void Reflect(Visitor& v) override;
};

// Clips the element's children to its rectangle (screen canvases; scroll views use it).
// World canvases are not clipped.
class RectMask final : public Component {
 public:
  void Reflect(Visitor& /*v*/) override {}
};

}  // namespace engine::ui
