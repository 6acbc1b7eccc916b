#pragma once
// The engine's own component and asset types, as content names them.

namespace engine {

class AssetDatabase;
class ComponentRegistry;

void RegisterEngineTypes(ComponentRegistry& components, AssetDatabase& assets);

}  // namespace engine
