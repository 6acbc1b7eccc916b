#pragma once
// FogDistance: where the fog of an ambiance starts and where it is full, in world units
// from the camera (content/ambiance/fog_*.json, type "FogDistance").

#include <string>

#include "engine/content/reflect.h"

namespace game::Ambiance {

struct FogDistance {
  float start = 240;
  float end = 500;

  void reflect(engine::Visitor& v) {
    v("start", start, engine::Range{0, 100000});
    v("end", end, engine::Range{0, 100000});
  }
  // A fog that ends before it starts would fill the whole view.
  [[nodiscard]] std::string Validate() const {
    if (end <= start)
      return "a FogDistance's end must lie beyond its start";
    return {};
  }
};

}  // namespace game::Ambiance
