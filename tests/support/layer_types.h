#pragma once
// The component and asset types of the layers from the engine up to the game's rules, in
// the order the host registers them. Tests of the game layer build and load their objects
// with these alone: the host, which registers the screens too, lies above them.

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "game/register_game_types.h"
#include "services/register_services_types.h"
#include "toolkit/register_toolkit_types.h"

namespace fs_test {

inline void RegisterTypesUpToGame(engine::Engine& engine, engine::AssetDatabase& assets) {
  engine::RegisterEngineTypes(engine, assets);
  toolkit::RegisterToolkitTypes(engine, assets);
  game::RegisterServicesTypes(engine, assets);
  game::RegisterGameTypes(engine, assets);
}

}  // namespace fs_test
