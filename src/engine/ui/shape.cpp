/*
 * Draws a box or circle as quads whose vertices carry the distance data the shader needs, with no
 * texture. Populate settles the box and radius, then emits an optional shadow and the shape itself
 * through AddRoundedBox, which knows nothing of shadows or circles.
 */
#include "engine/ui/shape.h"

#include <algorithm>
#include <array>

#include "engine/content/reflect.h"
#include "engine/ui/content_fields.h"
#include "engine/ui/ui_mesh_writer.h"

namespace engine::ui {
namespace {

constexpr std::array<NamedValue<ShapeKind>, 2> kKinds = {{
    {"roundedRect", ShapeKind::RoundedRect},
    {"circle", ShapeKind::Circle},
}};

// Room around the box for its soft edge, in canvas units.
constexpr float kEdgeRoom = 2.0f;

}  // namespace

void AddRoundedBox(UiMeshWriter& out, const UiRect& rect, float radius, float border,
                   float softness, const glm::vec4& top, const glm::vec4& bottom) {
  const glm::vec2 half = rect.size * 0.5f;
  const glm::vec2 centre = rect.center();
  const float room = kEdgeRoom + softness;
  const glm::vec2 lo = rect.min - room;
  const glm::vec2 hi = rect.max() + room;
  const glm::vec4 params2(radius, border, softness, 0.0f);
  using Mode = render::UiVertexMode;
  // Colours follow the box's own height, so the soft edge does not shift the gradient.
  const auto tone = [&](float y) {
    // The lower bound on the height keeps a flat rectangle from dividing by zero.
    const float t = std::clamp((y - rect.min.y) / std::max(rect.size.y, 1e-6f), 0.0f, 1.0f);
    return bottom + (top - bottom) * t;
  };
  const auto corner = [&](glm::vec2 p) {
    // Each vertex carries its offset from the centre next to the half size, so the distance to the
    // edge can be worked out per pixel from the interpolated offset.
    return out.Vertex(p, glm::vec2(0.0f), tone(p.y), Mode::Shape, glm::vec4(p - centre, half),
                      params2);
  };
  out.Quad(corner(lo), corner({hi.x, lo.y}), corner(hi), corner({lo.x, hi.y}));
}

void Shape::Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) {
  UiRect box = rect;
  float radius = cornerRadius;
  if (shape == ShapeKind::Circle) {
    const float side = std::min(rect.size.x, rect.size.y);
    // A 200 by 100 rectangle at the origin gives side 100, a box starting at (50, 0) and radius
    // 50.
    box = {rect.center() - side * 0.5f, glm::vec2(side)};
    radius = side * 0.5f;
  }
  if (shadowColor.w > 0.0f) {
    glm::vec4 shade = shadowColor;
    // The shadow fades with the shape: a shadow alpha of 0.25 under a colour alpha of 0.5 is drawn
    // at 0.125.
    shade.w *= context.alpha * color.w * tint.w;
    const UiRect moved{box.min + shadowOffset, box.size};
    // Border 0 keeps the shadow filled even when the shape is only a ring. Softness is clamped
    // because code can set the field without passing the check in Reflect.
    AddRoundedBox(out, moved, radius, 0.0f, std::max(shadowSoftness, 0.0f), shade, shade);
  }
  const glm::vec4 top = DrawColor(context.alpha);
  glm::vec4 bottom = top;
  if (gradient) {
    // gradientColor replaces color at the bottom rather than multiplying it, so only tint and the
    // context's alpha are applied.
    bottom = gradientColor * tint;
    bottom.w *= context.alpha;
  }
  AddRoundedBox(out, box, radius, borderWidth, 0.0f, top, bottom);
}

void Shape::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  VisitNamed(v, "shape", shape, kKinds);
  v("cornerRadius", cornerRadius);
  v("borderWidth", borderWidth);
  v("gradient", gradient);
  v("gradientColor", gradientColor);
  v("shadowColor", shadowColor);
  v("shadowOffset", shadowOffset);
  v("shadowSoftness", shadowSoftness);
  if (v.reading() && (cornerRadius < 0.0f || borderWidth < 0.0f || shadowSoftness < 0.0f))
    ReportFieldProblem(v, "cornerRadius, borderWidth and shadowSoftness must not be negative");
}

}  // namespace engine::ui
