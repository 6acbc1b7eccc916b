#pragma once
// The pickup-skin side that the items on the track ask for their look. The pickup skin
// provider of the skins implements it on an object above the items: GetSkin returns the
// current pickup skin's good look for Rich and its bad look for Poor (null while pickup
// skins are off), and onSkinChanged fires when the player's pickup skin changes.

#include "engine/core/event.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class TypeItem : std::int32_t;

class IPickupSkinSource {
 public:
  // A template to copy as the item's look, or null.
  [[nodiscard]] virtual engine::SceneObject* GetSkin(TypeItem type) = 0;
  engine::Event<> onSkinChanged;

 protected:
  IPickupSkinSource() = default;
  IPickupSkinSource(const IPickupSkinSource&) = default;
  ~IPickupSkinSource() = default;
};

}  // namespace game
