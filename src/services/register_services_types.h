#pragma once
// The content names of the services' stand-ins: the publishing service and its consent
// popup, the analytics sink, A/B features and the version record.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace game {

void RegisterServicesTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets);

}  // namespace game
