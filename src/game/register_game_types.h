#pragma once
// The content names of the game's rules: the shell, the saved record, the level, the runner
// and the track, the meta game's definitions, and the controllers that report a run.

#include "engine/fwd.h"

namespace game {

void RegisterGameTypes(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace game
