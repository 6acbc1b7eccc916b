#pragma once
// Every component and asset type the content may name, registered once per engine: each
// layer registers its own types, in the order of the layers from the engine up.

#include "engine/fwd.h"

namespace game {

void RegisterAllTypes(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace game
