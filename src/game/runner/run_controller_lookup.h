#pragma once
// Track objects listen to the run controller (its revive event): the one above them, or,
// when the level container does not sit below it, the first one of the scene.

namespace engine {
class Component;
}

namespace game {

class CoreController;

// The CoreController in `component`'s object or its parents, else the scene's first
// active one; null when there is none.
[[nodiscard]] CoreController* FindRunController(const engine::Component& component);

}  // namespace game
