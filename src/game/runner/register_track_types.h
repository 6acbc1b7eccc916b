#pragma once
// The component and behaviour types of the track (pickups, obstacles, zones,
// checkpoints) and of the toolkit's sound and effect pieces, registered once per engine.

#include "engine/fwd.h"

namespace game {

void RegisterTrackTypes(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace game
