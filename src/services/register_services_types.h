#pragma once
// The content names of the ads, analytics and quality types.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace game {

void RegisterServicesTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets);

}  // namespace game
