#pragma once
// The ambiance's content types: the theme records and the decoration components.

namespace engine {
class ComponentRegistry;
class AssetDatabase;
}  // namespace engine

namespace game::Ambiance {

void RegisterAmbianceTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets);

}  // namespace game::Ambiance
