#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The shop's screens, tabs, slots and offers.
void RegisterShopTypes(engine::ComponentRegistry& components);

}  // namespace game
