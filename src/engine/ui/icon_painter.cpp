/*
 * Builds shapes as signed distance functions, negative inside and positive outside, and paints
 * them into a square image. The shape functions return closures that hold copies of their inputs,
 * so shapes can be nested freely. FillGradient samples a shape at each pixel centre, and Composite
 * blends the result over what is there, so later fills cover earlier ones. ToRgba turns the
 * finished image into bytes.
 */
#include "engine/ui/icon_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/math.h"

namespace engine::ui {

namespace sdf {

Sdf Circle(glm::vec2 center, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

Sdf Box(glm::vec2 center, glm::vec2 halfSize, float radius, float degrees) {
  const float c = std::cos(-degrees * math::kDeg2Rad);
  const float s = std::sin(-degrees * math::kDeg2Rad);
  return [=](glm::vec2 p) {
    glm::vec2 d = p - center;
    d = {d.x * c - d.y * s, d.x * s + d.y * c};
    // The corner radius cannot exceed the shorter half side. The first term below measures points
    // outside and the second points inside: with half sides 0.3 and 0.2 and no rounding, the
    // centre gives -0.2.
    const float r = std::min(radius, std::min(halfSize.x, halfSize.y));
    const glm::vec2 q = glm::abs(d) - halfSize + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

Sdf Segment(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) {
    const glm::vec2 ab = b - a;
    // Clamping gives the segment round ends. The tiny floor avoids dividing by zero when both ends
    // coincide, which leaves a circle.
    const float t =
        std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - radius;
  };
}

Sdf Polygon(std::vector<glm::vec2> points) {
  return [pts = std::move(points)](glm::vec2 p) {
    float best = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline. With no points the loop
    // does not run and everywhere counts as outside.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const glm::vec2 a = pts[j];
      const glm::vec2 b = pts[i];
      const glm::vec2 ab = b - a;
      const float t =
          std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
      best = std::min(best, glm::length(p - a - ab * t));
      // Each edge crossed to the right of the point flips the side, so an odd count means inside.
      // The first test also rules out level edges, which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside ? -best : best;
  };
}

Sdf Star(glm::vec2 center, float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int k = 0; k < 10; ++k) {
    // Ten points 36 degrees apart, starting straight up and alternating between the two radii,
    // make five tips.
    const float angle = (90.0f + 36.0f * static_cast<float>(k)) * math::kDeg2Rad;
    const float r = k % 2 == 0 ? outer : inner;
    points.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(std::move(points));
}

Sdf Outline(Sdf shape, float width) {
  return [=](glm::vec2 p) { return std::abs(shape(p)) - width; };
}

Sdf Grow(Sdf shape, float amount) {
  return [=](glm::vec2 p) { return shape(p) - amount; };
}

Sdf Union(Sdf a, Sdf b) {
  return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

// Negating `cut` turns it inside out, so only what lies outside it is kept. The sign is right, but
// the value can understate the true distance.
Sdf Subtract(Sdf from, Sdf cut) {
  return [=](glm::vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Rotate(Sdf shape, glm::vec2 pivot, float degrees) {
  const float c = std::cos(-degrees * math::kDeg2Rad);
  const float s = std::sin(-degrees * math::kDeg2Rad);
  // Turns the sample point backwards about the pivot, which shows the shape turned forwards.
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - pivot;
    return shape(pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c));
  };
}

// The side the normal points away from is inside. The normal must not be zero, as it is divided by
// its length.
Sdf HalfPlane(glm::vec2 point, glm::vec2 normal) {
  const glm::vec2 n = glm::normalize(normal);
  return [=](glm::vec2 p) { return glm::dot(p - point, n); };
}

}  // namespace sdf

IconPainter::IconPainter(int pixels)
    : size_(std::max(1, pixels)),
      pixels_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), glm::vec4(0.0f)) {}

void IconPainter::Composite(int x, int y, const glm::vec4& color, float coverage) {
  glm::vec4& dst = pixels_[static_cast<std::size_t>(y * size_ + x)];
  const float sa = color.w * coverage;
  if (sa <= 0.0f)
    return;
  const float outA = sa + dst.w * (1.0f - sa);
  const glm::vec3 rgb =
      (glm::vec3(color) * sa + glm::vec3(dst) * dst.w * (1.0f - sa)) / std::max(outA, 1e-6f);
  dst = glm::vec4(rgb, outA);
}

void IconPainter::FillGradient(const Sdf& shape, const glm::vec4& top, const glm::vec4& bottom) {
  const float pixel = 1.0f / static_cast<float>(size_);
  for (int y = 0; y < size_; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) * pixel;
    // Rows count upwards in v, so row 0 gets nearly the bottom colour.
    const glm::vec4 color = bottom + (top - bottom) * v;
    for (int x = 0; x < size_; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel, v);
      // One pixel of soft edge, centred on the outline.
      const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
      // An edge through the pixel centre gives 0.5; half a pixel further in gives 1, and half a
      // pixel out gives 0.
      if (coverage > 0.0f)
        Composite(x, y, color, coverage);
    }
  }
}

void IconPainter::Fill(const Sdf& shape, const glm::vec4& color) {
  FillGradient(shape, color, color);
}

// Transparent pixels get a neighbouring colour but keep alpha 0, so smooth sampling at an edge
// does not mix in black. The painter's own pixels stay unchanged.
std::vector<std::uint8_t> IconPainter::ToRgba() const {
  std::vector<glm::vec4> bled = pixels_;
  // Spread the colours of painted pixels into transparent neighbours, a ring per pass.
  std::vector<char> known(bled.size());
  for (std::size_t i = 0; i < bled.size(); ++i)
    known[i] = bled[i].w > 0.0f ? 1 : 0;
  for (int pass = 0; pass < 8; ++pass) {
    // Pixels filled in this pass are marked only in `next`; otherwise they would feed later pixels
    // of the same pass and smear along the scan. Eight passes reach eight pixels out.
    std::vector<char> next = known;
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * size_ + x);
        if (known[i])
          continue;
        glm::vec3 sum(0.0f);
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= size_ || ny >= size_)
              continue;
            const std::size_t n = static_cast<std::size_t>(ny * size_ + nx);
            if (known[n]) {
              sum += glm::vec3(bled[n]);
              ++count;
            }
          }
        }
        if (count > 0) {
          bled[i] = glm::vec4(sum / static_cast<float>(count), 0.0f);
          next[i] = 1;
        }
      }
    }
    known = std::move(next);
  }
  // Four bytes per pixel, in the order of pixels_. Values are clamped and rounded, so 0.5 becomes
  // 128.
  std::vector<std::uint8_t> out(bled.size() * 4);
  for (std::size_t i = 0; i < bled.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      out[i * 4 + static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(bled[i][k], 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

}  // namespace engine::ui
