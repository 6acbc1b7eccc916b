/*
 * Adds the unlock level and two model templates to the base def's fields, and checks them before
 * the cost.
 */
#include "game/meta/pickups_skin_def.h"

#include "engine/scene/scene_object.h"

namespace game {

void PickupsSkinDef::reflect(engine::Visitor& v) {
  CustomizableDef::reflect(v);
  v("unlockLevel", unlockLevel);
  v("prefabGood", prefabGood);
  v("prefabBad", prefabBad);
}

std::string PickupsSkinDef::Validate() const {
  if (prefabGood.empty() || prefabBad.empty())
    return "prefabGood and prefabBad must both name an item model template";
  if (unlockLevel < 0)
    return "unlockLevel must not be negative";
  // Reached once both models are named and the level is at least 0.
  return ValidateCost();
}

}  // namespace game
