#pragma once
// A colour that changes over a normalised time: particle colour over life, UI fades.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/content/reflect.h"

namespace engine::render {

struct ColorKey {
  float time = 0.0f;  // 0..1
  glm::vec4 color{1.0f};

  void reflect(Visitor& v) {
    v("time", time);
    v("color", color);
  }
};

// Keys in any order; evaluation interpolates linearly between the two keys around t and
// holds the first and last colours outside them. No keys evaluate to white.
struct ColorGradient {
  std::vector<ColorKey> keys;

  [[nodiscard]] glm::vec4 Evaluate(float t) const;
  void reflect(Visitor& v) { v("keys", keys); }
};

}  // namespace engine::render
