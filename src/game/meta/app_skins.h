#pragma once
// AppSkins: the skin side of the application controller. It builds, on first use, the
// player-skin and pickup-skin controllers over the player's record and the meta tuning,
// priced in coins paid through the application controller, and hosts the random draw.
// Applying a player skin hands its template to the run controller; applying a pickup skin
// hands it to the run's pickup-skin provider.

#include <memory>

#include "game/meta/skin_controllers.h"
#include "game/meta/skin_gacha.h"

namespace game {

class AppController;

class AppSkins {
 public:
  // `app` outlives this object (its owner).
  explicit AppSkins(AppController& app);
  ~AppSkins();
  AppSkins(const AppSkins&) = delete;
  AppSkins& operator=(const AppSkins&) = delete;

  PlayerSkinController& Player();
  PickupsSkinsController& Pickups();
  SkinGacha& Gacha();

 private:
  AppController& app_;
  std::unique_ptr<PlayerSkinController> player_;
  std::unique_ptr<PickupsSkinsController> pickups_;
  std::unique_ptr<SkinGacha> gacha_;
};

}  // namespace game
