#pragma once
// A small CPU painter for the game's flat icons: shapes are signed-distance functions in
// the icon's unit square (0..1, y up), filled with anti-aliased edges and composited one
// over the other. The sprite atlas paints every icon with it.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

// Signed distance in icon units: negative inside, positive outside.
using Sdf = std::function<float(glm::vec2)>;

namespace sdf {
[[nodiscard]] Sdf Circle(glm::vec2 center, float radius);
// A box of `halfSize` with corners rounded by `radius`, turned by `degrees` about its
// centre (counter-clockwise).
[[nodiscard]] Sdf Box(glm::vec2 center, glm::vec2 halfSize, float radius = 0.0f,
                      float degrees = 0.0f);
// A line from a to b with round ends, `radius` thick on each side.
[[nodiscard]] Sdf Segment(glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon (any winding, convex or not).
[[nodiscard]] Sdf Polygon(std::vector<glm::vec2> points);
// A five-pointed star, one point up.
[[nodiscard]] Sdf Star(glm::vec2 center, float outer, float inner);
// Everything within `width` of the shape's edge.
[[nodiscard]] Sdf Outline(Sdf shape, float width);
// The shape grown (positive) or shrunk (negative) by `amount`.
[[nodiscard]] Sdf Grow(Sdf shape, float amount);
[[nodiscard]] Sdf Union(Sdf a, Sdf b);
[[nodiscard]] Sdf Subtract(Sdf from, Sdf cut);
[[nodiscard]] Sdf Intersect(Sdf a, Sdf b);
// The shape turned by `degrees` about `pivot`.
[[nodiscard]] Sdf Rotate(Sdf shape, glm::vec2 pivot, float degrees);
// The half plane on the side `normal` points away from, through `point`.
[[nodiscard]] Sdf HalfPlane(glm::vec2 point, glm::vec2 normal);
}  // namespace sdf

class IconPainter {
 public:
  // A transparent square icon of `pixels` × `pixels`.
  explicit IconPainter(int pixels);

  [[nodiscard]] int size() const { return size_; }
  // Composites `color` over the icon wherever `shape` covers it.
  void Fill(const Sdf& shape, const glm::vec4& color);
  // As Fill, blending from `top` at y = 1 to `bottom` at y = 0.
  void FillGradient(const Sdf& shape, const glm::vec4& top, const glm::vec4& bottom);

  // RGBA8 rows bottom-up. Transparent pixels take the colour of the nearest painted
  // ones, so filtering and mipmaps never pull dark fringes in.
  [[nodiscard]] std::vector<std::uint8_t> ToRgba() const;

 private:
  void Composite(int x, int y, const glm::vec4& color, float coverage);
  int size_;
  std::vector<glm::vec4> pixels_;  // straight alpha
};

}  // namespace engine::ui
