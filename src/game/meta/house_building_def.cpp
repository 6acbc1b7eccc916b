/*
 * Lists the house tuning's fields by name for a visitor and checks three of the numbers, returning
 * text on the first failure.
 */
#include "game/meta/house_building_def.h"

#include "game/meta/house.h"

namespace game {

HouseBuildingDef::HouseBuildingDef() = default;

void HouseBuildingDef::reflect(engine::Visitor& v) {
  v("housePrefab", housePrefab);
  v("hideRoomDelay", hideRoomDelay);
  v("minimumLevel", minimumLevel);
  v("popupMinDelay", popupMinDelay);
  v("popupEveryXGames", popupEveryXGames);
}

std::string HouseBuildingDef::Validate() const {
  // Checks run in order, so with two bad values just the earlier one is reported; zero passes all
  // three.
  if (hideRoomDelay < 0)
    return "house.hideRoomDelay must not be negative (seconds)";
  if (minimumLevel < 0)
    return "house.minimumLevel must not be negative (a 0-based player level)";
  if (popupEveryXGames < 0)
    return "house.popupEveryXGames must not be negative (runs between two reminders)";
  return {};
}

}  // namespace game
