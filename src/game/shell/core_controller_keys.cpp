// The run controller's part in the chest room: it gathers the key spots of a level's
// sections and lays the level's key (at most one) on one of them.
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/meta/chest_room_controller.h"
#include "game/runner/chest_room_key.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def.h"

namespace game {

void CoreController::GatherKeySpots(engine::SceneObject& section) {
  if (!ChestRoomController::IsFeatureActive(engine()))
    return;
  for (ChestRoomKey* spot : section.GetComponentsInChildren<ChestRoomKey>())
    allSpawnKey_.emplace_back(spot);
}

void CoreController::PlaceKey() {
  ChestRoomController* rules = chestRoomController.Get();
  if (rules == nullptr || !ChestRoomController::IsFeatureActive(engine()) ||
      rules->HaveMaxNbrKey() || !rules->IsSpawnKeyLevel(currentLevelIdx_)) {
    return;
  }
  std::vector<ChestRoomKey*> spots;
  for (const engine::Ref<ChestRoomKey>& spot : allSpawnKey_) {
    if (ChestRoomKey* live = spot.Get(); live != nullptr && !live->used())
      spots.push_back(live);
  }
  if (spots.empty() || !def || !def->keyPrefab)
    return;
  // A cosmetic choice: the engine's unseeded source, so the level's own draws are untouched.
  ChestRoomKey* spot =
      spots[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(spots.size())))];
  const engine::SceneObject& prefab = *def->keyPrefab;
  engine::SceneObject* key = engine().Instantiate(prefab, &spot->transform());
  key->transform().SetLocalPosition(prefab.transform().localPosition());
  keySpot_ = spot;
  keyConnections_.Clear();
  keyConnections_ += spot->onPickUpKey.Add(this, [this] { DidPickChestRoomKey(); });
}

void CoreController::DidPickChestRoomKey() {
  OnPickedChestRoomKey.Raise();
}

}  // namespace game
