#pragma once
// The component and behaviour types of the track (pickups, obstacles, zones,
// checkpoints) and of the toolkit's sound and effect pieces, registered once per engine.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace game {

void RegisterTrackTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets);

}  // namespace game
