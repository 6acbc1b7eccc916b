// The application controller's chest-room keys: the saved count, its gains and payments.
#include "game/shell/app_controller.h"

#include <algorithm>

namespace game {

int AppController::GetChestRoomKeyCount() {
  return Data().chestRoomKeyCount;
}

void AppController::GainChestRoomKey(int count, engine::Transform* uiPosition) {
  SavedData& data = Data();
  // The count is stored as an int: a gain never wraps it, whatever a debug button asks.
  const std::int64_t sum = static_cast<std::int64_t>(data.chestRoomKeyCount) + count;
  data.chestRoomKeyCount =
      static_cast<int>(std::clamp<std::int64_t>(sum, 0, SavedData::kMaxChestRoomKeys));
  Save();
  OnGainedChestRoomKey.Raise(uiPosition);
  onChestRoomKeyCountChanged.Raise();
}

bool AppController::PayChestRoomKey(int cost) {
  if (cost <= 0)
    return true;
  SavedData& data = Data();
  if (data.chestRoomKeyCount < cost)
    return false;
  data.chestRoomKeyCount -= cost;
  Save();
  onChestRoomKeyCountChanged.Raise();
  return true;
}

void AppController::OnChestRoomKeyCountWasPicked() {
  SavedData& data = Data();
  if (data.chestRoomKeyCount < SavedData::kMaxChestRoomKeys)
    ++data.chestRoomKeyCount;
  data.lastLevelKeyCollected = GetPlayerLevel();
  Save();
  onChestRoomKeyCountChanged.Raise();
}

}  // namespace game
