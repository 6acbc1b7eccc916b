/*
 * Samples a gradient at one time in a single pass over the keys, which picks the nearest key on
 * each side of t and blends between the two.
 */
#include "engine/render/color_gradient.h"

#include <glm/common.hpp>

namespace engine::render {

glm::vec4 ColorGradient::Evaluate(float t) const {
  if (keys.empty())
    return glm::vec4(1.0f);
  // Keys stay unsorted as authored; find the neighbours around t directly.
  const ColorKey* below = nullptr;
  const ColorKey* above = nullptr;
  for (const ColorKey& k : keys) {
    if (k.time <= t && (below == nullptr || k.time > below->time))
      below = &k;
    if (k.time >= t && (above == nullptr || k.time < above->time))
      above = &k;
  }
  if (below == nullptr)
    return above->color;
  if (above == nullptr)
    return below->color;
  // A key exactly at t is both neighbours; returning here keeps the division below from being by
  // zero.
  if (above->time <= below->time)
    return below->color;
  return glm::mix(below->color, above->color, (t - below->time) / (above->time - below->time));
}

}  // namespace engine::render
