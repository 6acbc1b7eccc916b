#pragma once
// Registers the content names of the runner components of the character, its wealth and
// looks, the finish and the camera that are not registered with the game shell's types.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterRunnerTypes(engine::ComponentRegistry& components);

}  // namespace game
