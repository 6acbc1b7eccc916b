/*
 * Answers when a level may hold a key, when the chest room opens and when the shop opens by
 * itself, from the tuning, the saved record and the application controller's key count. A missing
 * application controller counts as no keys, and a rule whose tuning is missing answers false.
 */
#include "game/meta/chest_room_controller.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "game/shell/app_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

void ChestRoomController::Init(AppController* app, const engine::AssetRef<ChestRoomDef>& tuning) {
  appController = app;
  def = tuning;
}

bool ChestRoomController::IsFeatureActive(engine::Engine& engine) {
  return ABFeaturesController::IsActive(engine, ABFeatures::CHEST_ROOM);
}

int ChestRoomController::KeyCount() {
  AppController* app = appController.Get();
  return app != nullptr ? app->GetChestRoomKeyCount() : 0;
}

bool ChestRoomController::ShouldDisplayChestRoom() {
  // The prize table is tested too, since GetReward returns an empty Reward when nothing can be
  // drawn.
  return IsFeatureActive(engine()) && def && def->rewardUnlocksAfterRV.HasDrawableReward() &&
         HaveMaxNbrKey();
}

bool ChestRoomController::HaveMaxNbrKey() {
  return def && KeyCount() >= def->nbrKeyForHaveChestRoom;
}

bool ChestRoomController::IsSpawnKeyLevel(std::int64_t levelIdx) {
  AppController* app = appController.Get();
  if (!def || app == nullptr || !IsFeatureActive(engine()))
    return false;
  return IsSpawnKeyLevel(*def, levelIdx,
                         app->savedDataController->SavedData().lastLevelKeyCollected);
}

bool ChestRoomController::IsSpawnKeyLevel(const ChestRoomDef& tuning, std::int64_t levelIdx,
                                          std::int64_t lastLevelKeyCollected) {
  // startLevel counts from 1 and levelIdx from 0: with startLevel 3, index 2 is the first to pass.
  if (levelIdx < tuning.startLevel - 1)
    return false;
  // With everyXLevels 2 and no key yet (-1), index 2 gives 3 and passes. After a key at index 2,
  // index 3 gives 1 and fails, index 4 gives 2 and passes.
  return levelIdx - lastLevelKeyCollected >= tuning.everyXLevels;
}

bool ChestRoomController::ShouldAutoOpenShop() {
  AppController* app = appController.Get();
  return app != nullptr && IsFeatureActive(engine()) &&
         app->savedDataController->SavedData().autoOpenShop;
}

void ChestRoomController::Reflect(engine::Visitor& v) {
  v("def", def);
  v("appController", appController);
}

}  // namespace game
