#pragma once
// AmbiancesDef: the themes of the game (content/ambiance/ambiances.json, type
// "AmbiancesDef"): the cycle the levels go through, the bonus levels' own theme, the
// default fog and the special materials that themes recolour.
//
// A special material exists once at run time (the controller copies `materialRef` under
// its id); every renderer that follows the themes points at that copy, so recolouring it
// recolours the whole level. A flippable one also gets a mirrored copy under id + "_f".

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/render/material.h"
#include "game/ambiance/ambiance_def.h"
#include "game/ambiance/fog_distance.h"

namespace game::Ambiance {

struct SpecialMatDef {
  std::string id;
  engine::AssetRef<engine::render::Material> materialRef;
  bool flippable = false;

  void reflect(engine::Visitor& v) {
    v("id", id);
    v("materialRef", materialRef);
    v("flippable", flippable);
  }
};

struct AmbiancesDef {
  engine::AssetRef<FogDistance> defaultFogDistance;     // none: 240 to 500
  engine::AssetRef<AmbianceDef> ambianceBonusLevelDef;  // none: bonus levels follow the cycle
  std::vector<engine::AssetRef<AmbianceDef>> ambiances;
  std::vector<SpecialMatDef> specialsMatRef;

  [[nodiscard]] const std::vector<engine::AssetRef<AmbianceDef>>& GetAmbiancesList() const {
    return ambiances;
  }

  void reflect(engine::Visitor& v) {
    v("defaultFogDistance", defaultFogDistance);
    v("ambianceBonusLevelDef", ambianceBonusLevelDef);
    v("ambiances", ambiances);
    v("specialsMatRef", specialsMatRef);
  }
  // The cycle must hold at least one theme (the level's theme is its index modulo the
  // count), and every special material needs an id and a material.
  [[nodiscard]] std::string Validate() const;
};

}  // namespace game::Ambiance
