#pragma once
// Shape: a rounded rectangle or a circle drawn by distance in the shader: crisp at any
// size, no texture, batched with sprites and text.
//
// Content:
//   {"type": "Shape", "shape": "roundedRect", "cornerRadius": 36, "color": [1, 0.8, 0.2, 1],
//    "gradient": true, "gradientColor": [1, 0.55, 0.1, 1], "borderWidth": 0,
//    "shadowColor": [0, 0, 0, 0.25], "shadowOffset": [0, -10], "shadowSoftness": 12}
//
// cornerRadius is in canvas units (clamped to half the shorter side: a pill). A circle is
// the largest one centred in the rectangle. borderWidth > 0 draws only a ring of that
// width. With `gradient`, the colour runs from `color` at the top to gradientColor at the
// bottom. A shadow (alpha > 0) is the same shape, offset and blurred by shadowSoftness,
// drawn underneath.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ShapeKind : std::uint8_t { RoundedRect, Circle };

class Shape final : public Graphic {
 public:
  ShapeKind shape = ShapeKind::RoundedRect;
  float cornerRadius = 24.0f;
  float borderWidth = 0.0f;
  bool gradient = false;
  glm::vec4 gradientColor{1.0f};
  glm::vec4 shadowColor{0.0f};
  glm::vec2 shadowOffset{0.0f, -8.0f};
  float shadowSoftness = 8.0f;

  void Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) override;

  void Reflect(Visitor& v) override;
};

// A rounded box by distance over `rect` (element space), colours top and bottom.
void AddRoundedBox(UiMeshWriter& out, const UiRect& rect, float radius, float border,
                   float softness, const glm::vec4& top, const glm::vec4& bottom);

}  // namespace engine::ui
