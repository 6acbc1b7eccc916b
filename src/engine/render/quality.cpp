/*
 * Supplies the preset quality levels; values are positional, so they must follow QualityLevel's
 * field order.
 */
#include "engine/render/quality.h"

namespace engine::render {

std::vector<QualityLevel> DefaultQualityLevels() {
  return {
      {"Low", 0.6f, 0, false, 200, 1.0f / 30.0f},
      {"Medium", 0.8f, 0, true, 500, 1.0f / 50.0f},
      {"High", 1.0f, 4, true, 1500, 1.0f / 60.0f},
  };
}

}  // namespace engine::render
