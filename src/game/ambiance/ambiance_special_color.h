#pragma once
// The renderers that follow the themes: each points a material slot at a special material
// (shared, recoloured by every theme change), once, when it first becomes active. Later
// changes reach the renderer through that shared material, with no work per renderer.
//
// AmbianceSpecialColor: slot `matIdx` takes the special material `id` (its mirrored copy
// when `allowFlip` and the controller prefers those).
//   {"type": "AmbianceSpecialColor", "id": "ground"}
// AmbianceSpecialColorArray: several slots at once; it assigns nothing when one of the
// named materials is missing.
//   {"type": "AmbianceSpecialColorArray",
//    "ids": [{"rendererIdx": 0, "specialMatId": "wall"}, {"rendererIdx": 1, ...}]}
// A missing material or slot is logged and that slot keeps its authored material.

#include <string>
#include <vector>

#include "engine/content/reflect.h"
#include "game/ambiance/ambiance_special_base.h"

namespace game::Ambiance {

class AmbianceSpecialColor final : public AmbianceSpecialBase {
 public:
  std::string id;
  int matIdx = 0;  // the renderer's material slot
  bool allowFlip = false;

  void Apply() override;
  void Reflect(engine::Visitor& v) override;
};

struct MaterialOverride {
  int rendererIdx = 0;
  std::string specialMatId;

  void reflect(engine::Visitor& v) {
    v("rendererIdx", rendererIdx);
    v("specialMatId", specialMatId);
  }
};

class AmbianceSpecialColorArray final : public AmbianceSpecialBase {
 public:
  std::vector<MaterialOverride> ids;

  AmbianceSpecialColorArray() = default;
  AmbianceSpecialColorArray(const AmbianceSpecialColorArray& other)
      : AmbianceSpecialBase(other), ids(other.ids) {}

  void Apply() override;
  void Reflect(engine::Visitor& v) override;
};

}  // namespace game::Ambiance
