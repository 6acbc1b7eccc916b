#pragma once
// The level rewards of the game: pickup skins (item sets), each handed out when the player
// level reaches its unlockLevel.

#include "game/meta/level_rewards_controller.h"
#include "game/meta/pickups_skin_def.h"
#include "game/meta/skin_controllers.h"

namespace game {

using PickupLevelRewardsController = LevelRewardsController<PickupsSkinDef, PickupsSkinsController>;
using PickupLevelRewardData = LevelRewardData<PickupsSkinDef>;

}  // namespace game
