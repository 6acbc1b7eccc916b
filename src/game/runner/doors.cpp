/*
 * Collects the gate items of one group, each held once, and marks them all taken together.
 */
#include "game/runner/doors.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "game/runner/pick_up_item.h"

namespace game {

void Doors::AddDoor(PickUpItem* item) {
  if (item == nullptr)
    return;
  const bool known = std::any_of(pickUpItems_.begin(), pickUpItems_.end(),
                                 [item](const auto& ref) { return ref.Get() == item; });
  if (!known)
    pickUpItems_.emplace_back(item);
}

void Doors::DisableDoors() {
  // Items destroyed since they registered resolve to null and are passed over.
  for (const auto& ref : pickUpItems_) {
    if (PickUpItem* item = ref.Get())
      item->UseDependenceItem();
  }
}

void Doors::Reflect(engine::Visitor& /*v*/) {}

}  // namespace game
