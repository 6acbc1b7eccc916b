#pragma once
// The content names of the game's screens and their widgets.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace game {

void RegisterScreenTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets);

}  // namespace game
