/*
 * Adds a character template and a rarity to the base def's fields, and checks both before the
 * cost.
 */
#include "game/meta/player_skin_def.h"

#include "game/runner/player.h"

namespace game {

PlayerSkinDef::PlayerSkinDef() = default;

void PlayerSkinDef::reflect(engine::Visitor& v) {
  CustomizableDef::reflect(v);
  v("prefab", prefab);
  v("rarity", rarity);
}

std::string PlayerSkinDef::Validate() const {
  if (prefab.empty())
    return "prefab must name the character template (a template with a Player component)";
  // An enum of fixed underlying type can hold undeclared numbers, hence this check.
  if (rarity != PlayerSkinRarity::COMMON)
    return "rarity must be 0 (COMMON), the one rarity there is";
  return ValidateCost();
}

}  // namespace game
