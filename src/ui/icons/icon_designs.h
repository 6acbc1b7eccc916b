#pragma once
// The drawings of the game's icons (coins, keys, locks, the menu and sound buttons...),
// painted into the engine's sprite atlas: the screens' type registration hands them in.

#include <span>

#include "engine/ui/sprite_atlas.h"

namespace game {

// Every icon the screens name, in atlas order.
[[nodiscard]] std::span<const engine::ui::IconDesign> IconDesigns();

}  // namespace game
