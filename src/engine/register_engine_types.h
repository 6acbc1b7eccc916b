#pragma once
// The engine's own component and asset types, as content names them.

namespace engine {

class AssetDatabase;
class Engine;

void RegisterEngineTypes(Engine& engine, AssetDatabase& assets);

}  // namespace engine
