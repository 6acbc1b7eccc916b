/*
 * Connects the skin controllers and the random draw to the application controller through
 * callbacks, building each at its first request and keeping it for the life of this object. Tuning
 * and the current run are looked up inside the callbacks, at each use, so a controller may be
 * built before either exists. The draw works on the same player-skin controller that Player()
 * returns, and its payments go through the same TryPayCost as direct purchases.
 */
#include "game/meta/app_skins.h"

#include "game/meta/pickup_skin_provider.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "game/shell/meta_def.h"

namespace game {

AppSkins::AppSkins(AppController& app) : app_(app) {}

AppSkins::~AppSkins() = default;

PlayerSkinController& AppSkins::Player() {
  if (!player_) {
    // savedDataController is read once, when the controller is built; the tuning and the run are
    // read again at each use.
    player_ = std::make_unique<PlayerSkinController>(
        app_.savedDataController.Get(),
        [this]() -> const PlayerSkinController::DefList& {
          // The callback returns a reference, so the empty list is static: a local one would
          // dangle.
          static const PlayerSkinController::DefList kNone;
          return app_.metaDef ? app_.metaDef->playerSkins : kNone;
        },
        [](SavedData& data) -> PlayerSkinsData& { return data.playerSkins; },
        [this](const PlayerSkinController::DefRef& skin) {
          if (app_.coreGame)
            app_.coreGame->SetPlayerSkin(skin);
        },
        [this](const SavedDataTU& cost) { return app_.TryPayCost(cost); },
        SavedDataTUType::CURRENCY());
  }
  return *player_;
}

PickupsSkinsController& AppSkins::Pickups() {
  if (!pickups_) {
    pickups_ = std::make_unique<PickupsSkinsController>(
        app_.savedDataController.Get(),
        [this]() -> const PickupsSkinsController::DefList& {
          static const PickupsSkinsController::DefList kNone;
          return app_.metaDef ? app_.metaDef->pickupsSkins : kNone;
        },
        [](SavedData& data) -> PickupsSkinsData& { return data.pickupsSkins; },
        [this](const PickupsSkinsController::DefRef& skin) {
          CoreController* core = app_.coreGame.Get();
          // The run or its provider may be absent; the skin is then not applied from here.
          if (PickupSkinProvider* provider =
                  core != nullptr ? core->pickupSkinProvider.Get() : nullptr) {
            provider->SetSkin(skin);
          }
        },
        [this](const SavedDataTU& cost) { return app_.TryPayCost(cost); },
        SavedDataTUType::CURRENCY());
  }
  return *pickups_;
}

SkinGacha& AppSkins::Gacha() {
  if (!gacha_) {
    SkinGacha::Context context;
    context.def = [this]() -> const GachaDef* {
      return app_.metaDef ? &app_.metaDef->gachaDef : nullptr;
    };
    // Player() builds the controller if nobody has yet, so Gacha() may be called first.
    context.skins = [this]() -> PlayerSkinController& { return Player(); };
    context.canPay = [this](const SavedDataTU& cost) { return app_.CanPayCost(cost); };
    context.tryPay = [this](const SavedDataTU& cost) { return app_.TryPayCost(cost); };
    context.onDrawGacha = &app_.onDrawGacha;
    context.onGachaUnlockSkin = &app_.onGachaUnlockSkin;
    gacha_ = std::make_unique<SkinGacha>(std::move(context), toolkit::AnyRandom(app_.random));
  }
  return *gacha_;
}

}  // namespace game
