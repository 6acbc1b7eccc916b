#include "game/register_types.h"

#include "engine/asset_database.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "game/save/saved_data_controller.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"

namespace game {

void RegisterAllTypes(engine::Engine& engine, engine::AssetDatabase& assets) {
  engine::ComponentRegistry& components = engine.registry();
  engine::RegisterEngineTypes(components, assets);
  components.Register<toolkit::PooledObject>("PooledObject");
  components.Register<toolkit::PoolsManager>("PoolsManager");
  components.Register<SavedDataController>("SavedDataController");
}

}  // namespace game
