// The application controller's level rewards: pickup skins earned by level, under the A/B
// feature "Pickups_Skins".
#include "game/shell/app_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

PickupLevelRewardsController& AppController::GetPickupLevelRewardsController() {
  if (!pickupLevelRewards_) {
    pickupLevelRewards_ = std::make_unique<PickupLevelRewardsController>(
        [this] { return ABFeaturesController::IsActive(engine(), ABFeatures::Pickups_Skins); },
        [this]() -> PickupsSkinsController& { return GetPickupsSkinsController(); },
        [this] { return GetPlayerLevel(); },
        [this]() -> const PickupsSkinsController::DefList& {
          static const PickupsSkinsController::DefList kNone;
          return metaDef ? metaDef->pickupsSkins : kNone;
        });
  }
  return *pickupLevelRewards_;
}

}  // namespace game
