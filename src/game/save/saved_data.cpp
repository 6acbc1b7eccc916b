/*
 * Brings out-of-range inventory counts and the chest room key count back to the nearest allowed
 * bound after a load.
 */
#include "game/save/saved_data.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

void SavedData::OnAfterDeserialize() {
  // Corrections are gathered first, so the inventory does not change while it is being walked.
  std::vector<std::pair<SavedDataTUType, std::int64_t>> clamped;
  for (const auto& [type, count] : inventory) {
    const std::int64_t max = type == SavedDataTUType::LEVEL_IDX() ? kMaxLevelIndex : kMaxCount;
    if (count < 0 || count > max)
      clamped.emplace_back(type, std::clamp<std::int64_t>(count, 0, max));
  }
  for (auto& [type, count] : clamped)
    inventory.SetCount(type, count);
  chestRoomKeyCount = std::clamp(chestRoomKeyCount, 0, kMaxChestRoomKeys);
}

}  // namespace game
