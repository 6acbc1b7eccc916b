/*
 * Hands out ids from a queue of freed slots, adding a slot only when that queue is empty.
 */
#include "engine/physics/detail/id_table.h"

namespace engine::physics::detail {

std::optional<std::uint32_t> IdTable::Acquire() {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.front();
    free_.pop_front();
  } else if (generations_.size() < kMaxSlots) {
    slot = SlotCount();
    generations_.push_back(0);
    live_.push_back(0);
  } else {
    return std::nullopt;
  }
  live_[slot] = 1;
  return Compose(slot, generations_[slot]);
}

bool IdTable::Release(std::uint32_t id) {
  const std::optional<std::uint32_t> slot = SlotOf(id);
  if (!slot)
    return false;
  live_[*slot] = 0;
  // The wrap keeps the generation within the 12 bits above the slot: slot 0 gives id 1, then
  // 1048577, and 1 again after 4096 releases.
  generations_[*slot] = (generations_[*slot] + 1) % kGenerations;
  free_.push_back(*slot);
  return true;
}

std::optional<std::uint32_t> IdTable::SlotOf(std::uint32_t id) const {
  // kMaxSlots doubles as the mask of the low 20 bits, which hold slot + 1 so that no id is 0.
  const std::uint32_t slotPlusOne = id & kMaxSlots;
  if (slotPlusOne == 0 || slotPlusOne > SlotCount())
    return std::nullopt;
  const std::uint32_t slot = slotPlusOne - 1;
  if (!live_[slot] || Compose(slot, generations_[slot]) != id)
    return std::nullopt;
  return slot;
}

}  // namespace engine::physics::detail
