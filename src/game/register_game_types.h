#pragma once
// The content names of the game's rules: the shell, the saved record, the level, the runner
// and the track, the meta game's definitions, and the controllers that report a run.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace game {

void RegisterGameTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets);

}  // namespace game
