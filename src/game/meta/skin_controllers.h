#pragma once
// The two skin controllers the application controller creates on first use: player skins
// (the character of a run) and pickup skins (the models of the items on the track), each
// over its saved collection in the player's record, priced in coins.

#include "game/meta/pickups_skin_def.h"
#include "game/meta/player_skin_def.h"
#include "game/save/saved_data.h"
#include "game/save/saved_data_tu.h"
#include "toolkit/customizable_controller.h"

namespace game {

using PlayerSkinController =
    toolkit::CustomizableController<PlayerSkinDef, PlayerSkinData, SavedData, SavedDataTU>;
using PickupsSkinsController =
    toolkit::CustomizableController<PickupsSkinDef, PickupsSkinData, SavedData, SavedDataTU>;

}  // namespace game
