/*
 * Binds the type names used in content to the C++ types that carry them. Records go to the asset
 * database and components to the component registry, so one call needs both.
 */
#include "game/ambiance/register_ambiance_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/ambiance/ambiance_def.h"
#include "game/ambiance/ambiance_prefab_spawner.h"
#include "game/ambiance/ambiance_special_color.h"
#include "game/ambiance/ambiance_visibility.h"
#include "game/ambiance/ambiances_def.h"
#include "game/ambiance/ambiant_particle_color.h"
#include "game/ambiance/fog_distance.h"

namespace game::Ambiance {

void RegisterAmbianceTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets) {
  // The strings are what content writes as its "type", and they stand apart from the C++ names: a
  // class may be renamed freely, but changing a string breaks the content that uses it.
  assets.RegisterRecord<FogDistance>("FogDistance");
  assets.RegisterRecord<AmbianceDef>("AmbianceDef");
  assets.RegisterRecord<AmbiancesDef>("AmbiancesDef");
  components.Register<AmbianceController>("AmbianceController");
  components.Register<AmbianceHide>("AmbianceHide");
  components.Register<AmbianceShow>("AmbianceShow");
  components.Register<AmbianceSpecialColor>("AmbianceSpecialColor");
  components.Register<AmbianceSpecialColorArray>("AmbianceSpecialColorArray");
  components.Register<AmbiancePrefabSpawner>("AmbiancePrefabSpawner");
  components.Register<AmbiantParticleColor>("AmbiantParticleColor");
}

}  // namespace game::Ambiance
