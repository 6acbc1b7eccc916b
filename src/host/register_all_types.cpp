/*
 * Passes one engine and its asset database through the registration call of each layer.
 */
#include "host/register_all_types.h"

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "game/register_game_types.h"
#include "services/register_services_types.h"
#include "toolkit/register_toolkit_types.h"
#include "ui/register_screen_types.h"

namespace game {

// GameHost::Create calls this before it loads the content folder, so the types are registered by
// the time content names them.
void RegisterAllTypes(engine::Engine& engine, engine::AssetDatabase& assets) {
  engine::RegisterEngineTypes(engine, assets);
  toolkit::RegisterToolkitTypes(engine, assets);
  RegisterServicesTypes(engine, assets);
  RegisterGameTypes(engine, assets);
  RegisterScreenTypes(engine, assets);
}

}  // namespace game
