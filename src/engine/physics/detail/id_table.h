#pragma once
// Collider ids: a slot number in the low bits and the slot's generation in the high bits,
// so an id held after its collider was removed never names the collider that takes the slot
// next (until that slot has been reused kGenerations times). Freed slots are reused oldest
// first, which spreads reuse over all free slots.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace engine::physics::detail {

class IdTable {
 public:
  static constexpr int kSlotBits = 20;
  static constexpr std::uint32_t kMaxSlots = (1u << kSlotBits) - 1;
  static constexpr std::uint32_t kGenerations = 1u << (32 - kSlotBits);

  // A fresh non-zero id, or nullopt when all kMaxSlots slots are live.
  [[nodiscard]] std::optional<std::uint32_t> Acquire();
  // False (and nothing changes) when `id` is not live.
  bool Release(std::uint32_t id);
  // The slot of a live id; nullopt for 0, stale ids and ids never handed out.
  [[nodiscard]] std::optional<std::uint32_t> SlotOf(std::uint32_t id) const;
  // Slots are 0 .. SlotCount() - 1.
  [[nodiscard]] std::uint32_t SlotCount() const {
    return static_cast<std::uint32_t>(generations_.size());
  }
  [[nodiscard]] std::size_t LiveCount() const { return generations_.size() - free_.size(); }

 private:
  [[nodiscard]] static std::uint32_t Compose(std::uint32_t slot, std::uint32_t generation) {
    return (generation << kSlotBits) | (slot + 1);
  }

  std::vector<std::uint32_t> generations_;
  std::vector<char> live_;
  std::deque<std::uint32_t> free_;
};

}  // namespace engine::physics::detail
