#pragma once
// WorldAnchor: keeps a screen-canvas element over a point of the 3D world, seen through
// the main camera (a name tag, a "+5" over a gate). The layout pass moves the element's
// pivot onto the point's screen position each time it runs; while the point is behind the
// camera (viewport z ≤ 0) the element stays where it was.
//
// Content: {"type": "WorldAnchor", "worldPosition": [0, 2, 10], "screenOffset": [0, 40]}
// (code usually sets `target`, an object of the 3D scene).

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera_math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class WorldAnchor final : public Component {
 public:
  // The followed object; when empty, `worldPosition` is the point.
  Ref<Transform> target;
  // Added to the target's position (world units).
  glm::vec3 worldOffset{0.0f};
  glm::vec3 worldPosition{0.0f};
  // Added after projection, in canvas units (up is +y).
  glm::vec2 screenOffset{0.0f};

  [[nodiscard]] glm::vec3 WorldPoint() const;
  // Whether the point was in front of the camera at the last layout.
  [[nodiscard]] bool inFront() const { return inFront_; }

  void Reflect(Visitor& v) override;

 private:
  friend class CanvasLayout;
  bool inFront_ = false;
};

// Moves `element` so that its pivot lands on the screen position of `world` seen by
// `camera` over a screen of `screenSize` pixels. `parentRect` and `parentMatrix` are the
// element's parent's rectangle and placement in screen pixels (from the last layout).
// False, and nothing changes, when the point is behind the camera.
bool AnchorToWorldPoint(RectTransform& element, const UiRect& parentRect,
                        const glm::mat4& parentMatrix, const render::CameraData& camera,
                        const glm::vec2& screenSize, const glm::vec3& world,
                        const glm::vec2& screenOffset = glm::vec2(0.0f));

}  // namespace engine::ui
