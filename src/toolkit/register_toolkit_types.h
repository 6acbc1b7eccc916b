#pragma once
// The content names of the toolkit's components and records: pools, spawners, A/B cohorts,
// haptics, localization, widgets, menus, sound, effects and the ad layer.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace toolkit {

void RegisterToolkitTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets);

}  // namespace toolkit
