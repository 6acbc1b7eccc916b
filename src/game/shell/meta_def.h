#pragma once
// The meta-game tuning, read by the application controller: the free-coins reward and the
// player skins (the first is the default). The house, gacha, pickup-skin and chest-room
// tunings join it with their features.

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "game/meta/house_building_def.h"
#include "game/meta/player_skin_def.h"

namespace game {

struct MetaDef {
  int freeCoinsRv = 0;  // coins of the free-coins rewarded video
  std::vector<engine::AssetRef<PlayerSkinDef>> playerSkins;
  HouseBuildingDef house;

  void reflect(engine::Visitor& v) {
    v("freeCoinsRv", freeCoinsRv);
    v("playerSkins", playerSkins);
    v("house", house);
  }
  [[nodiscard]] std::string Validate() const {
    if (playerSkins.empty() || !playerSkins.front())
      return "playerSkins needs at least one PlayerSkinDef (the first is the default skin)";
    return house.Validate();
  }
};

}  // namespace game
