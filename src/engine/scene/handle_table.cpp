/*
 * Hands out slots and takes them back, reusing the last freed one before the table grows.
 */
#include "engine/scene/handle_table.h"

namespace engine {

HandleTable::Handle HandleTable::Allocate(void* target, HandleKind kind) {
  std::uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({});
  }
  Entry& e = entries_[slot];
  e.target = target;
  e.kind = kind;
  return {slot, e.generation};
}

void HandleTable::Release(Handle handle) {
  if (handle.slot == 0 || handle.slot >= entries_.size())
    return;
  Entry& e = entries_[handle.slot];
  if (e.generation != handle.generation)
    return;
  e.target = nullptr;
  e.kind = HandleKind::None;
  // Releasing handle {3, 1} moves slot 3 to generation 2, so a second release fails the check
  // above and cannot free it twice.
  ++e.generation;
  free_.push_back(handle.slot);
}

}  // namespace engine
