#pragma once
// The meta-game tuning, read by the application controller: the free-coins reward, the
// player skins and the pickup skins (in each list the first is the default item) and the
// random draw. The house and chest-room tunings join it with their features.

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "game/meta/chest_room_def.h"
#include "game/meta/gacha_def.h"
#include "game/meta/house_building_def.h"
#include "game/meta/pickups_skin_def.h"
#include "game/meta/player_skin_def.h"

namespace game {

struct MetaDef {
  int freeCoinsRv = 0;  // coins of the free-coins rewarded video
  std::vector<engine::AssetRef<PlayerSkinDef>> playerSkins;
  engine::AssetRef<ChestRoomDef> chestRoomDef;  // optional: no chest room without it
  std::vector<engine::AssetRef<PickupsSkinDef>> pickupsSkins;
  GachaDef gachaDef;
  HouseBuildingDef house;

  void reflect(engine::Visitor& v) {
    v("freeCoinsRv", freeCoinsRv);
    v("playerSkins", playerSkins);
    v("chestRoomDef", chestRoomDef);
    v("pickupsSkins", pickupsSkins);
    v("gachaDef", gachaDef);
    v("house", house);
  }
  [[nodiscard]] std::string Validate() const {
    if (playerSkins.empty() || !playerSkins.front())
      return "playerSkins needs at least one PlayerSkinDef (the first is the default skin)";
    if (pickupsSkins.empty() || !pickupsSkins.front())
      return "pickupsSkins needs at least one PickupsSkinDef (the first is the default set)";
    if (std::string gacha = gachaDef.Validate(); !gacha.empty())
      return "gachaDef: " + gacha;
    return house.Validate();
  }
};

}  // namespace game
