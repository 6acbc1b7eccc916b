#pragma once
// Every component and asset type the content may name, registered once per engine.

namespace engine {
class AssetDatabase;
class Engine;
}  // namespace engine

namespace game {

void RegisterAllTypes(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace game
