#pragma once
// The house's tuning (MetaDef.house) and the upgrade steps of its rooms. A room's step list
// has one entry per level it can gain: entry L is what raising it from level L to L + 1
// costs, so the list's length is the room's highest level.

#include <string>

#include "engine/content/reflect.h"
#include "engine/scene/ref.h"

namespace game {

class House;

struct RoomLevel {
  int upgradeCost = 0;  // coins

  void reflect(engine::Visitor& v) { v("upgradeCost", upgradeCost); }
};

struct HouseBuildingDef {
  HouseBuildingDef();  // out of line: the House type is only declared here

  engine::Ref<House> housePrefab;  // the house template, built below the menu scene's houseCont
  float hideRoomDelay = 0;         // seconds before the other rooms hide on a selection
  int minimumLevel = 0;            // player level (0-based) of the onboarding's first offer
  float popupMinDelay = 0;         // seconds since the last visit before a reminder may show
  int popupEveryXGames = 0;        // runs started between two reminders

  void reflect(engine::Visitor& v);
  // Empty when the values can be used; otherwise what is wrong (a template is not checked
  // here: an empty housePrefab simply builds no house).
  [[nodiscard]] std::string Validate() const;
};

}  // namespace game
