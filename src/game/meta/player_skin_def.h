#pragma once
// Skin definitions (tuning assets, content/skins/): what an item costs and, for player
// skins, which character template runs the level. A definition is identified by its
// asset name.

#include <cstdint>
#include <string>

#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "game/save/saved_data.h"
#include "toolkit/customizable_controller.h"

namespace game {

class Player;

struct CustomizableDef {
  std::int64_t purchaseCost = 0;  // coins; 0 = unlocked from the start
  std::string thumbnail;          // the sprite shown in the shop

  [[nodiscard]] std::int64_t GetPurchaseCost() const { return purchaseCost; }
  void reflect(engine::Visitor& v) {
    v("purchaseCost", purchaseCost);
    v("thumbnail", thumbnail);
  }
};

enum class PlayerSkinRarity : std::int32_t { COMMON = 0 };

struct PlayerSkinDef : CustomizableDef {
  PlayerSkinDef();  // out of line: the Player type is only declared here

  engine::Ref<Player> prefab;  // the character template of a run with this skin
  PlayerSkinRarity rarity = PlayerSkinRarity::COMMON;

  void reflect(engine::Visitor& v);
  [[nodiscard]] std::string Validate() const;
};

using PlayerSkinController =
    toolkit::CustomizableController<PlayerSkinDef, PlayerSkinData, SavedData>;

}  // namespace game
