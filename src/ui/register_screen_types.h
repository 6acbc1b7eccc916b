#pragma once
// The content names of the game's screens and their widgets.

#include "engine/fwd.h"

namespace game {

void RegisterScreenTypes(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace game
