#pragma once
// Doors: a group of gate items of which only one can be taken. Every item naming the
// group as its doorsScript registers itself when created; running through one gate
// takes that gate's item (with its value) and closes every gate of the group, whose
// values are then never applied.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/pick_up_item.h"

namespace game {

class Doors final : public engine::Component {
 public:
  // Registers an item (once; null is ignored).
  void AddDoor(PickUpItem* item);
  // Marks every registered item taken, in registration order.
  void DisableDoors();
  [[nodiscard]] const std::vector<engine::Ref<PickUpItem>>& pickUpItems() const {
    return pickUpItems_;
  }

  void Reflect(engine::Visitor& v) override;

 private:
  std::vector<engine::Ref<PickUpItem>> pickUpItems_;
};

}  // namespace game
