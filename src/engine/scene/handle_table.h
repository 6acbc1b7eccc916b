#pragma once
// Generational slots for everything destroyable (scene objects and components).
// A Ref keeps {slot, generation}; a recycled slot bumps its generation, so an old Ref
// never revives on a new occupant.

#include <cstdint>
#include <vector>

namespace engine {

enum class HandleKind : std::uint8_t { None, Object, Component };

class HandleTable {
 public:
  struct Handle {
    std::uint32_t slot = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;
  };

  HandleTable() { entries_.push_back({}); }  // slot 0 stays empty
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  Handle Allocate(void* target, HandleKind kind);
  // After Release every Ref to the handle reads empty.
  void Release(Handle handle);
  [[nodiscard]] void* Resolve(Handle handle, HandleKind kind) const {
    if (handle.slot == 0 || handle.slot >= entries_.size())
      return nullptr;
    const Entry& e = entries_[handle.slot];
    return (e.generation == handle.generation && e.kind == kind) ? e.target : nullptr;
  }
  [[nodiscard]] std::size_t liveCount() const { return entries_.size() - 1 - free_.size(); }

 private:
  struct Entry {
    void* target = nullptr;
    std::uint32_t generation = 1;
    HandleKind kind = HandleKind::None;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
