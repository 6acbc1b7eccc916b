// The skins' debug preview (PlayerSkinDef::TestPreview, PickupsSkinDef::TestPreview): a definition
// cannot reach the scene by itself, so the preview is given the engine and looks the application
// controller up there.

#include "engine/engine.h"
#include "game/meta/pickups_skin_def.h"
#include "game/meta/player_skin_def.h"
#include "game/shell/app_controller.h"

namespace game {

bool PlayerSkinDef::TestPreview(engine::Engine& engine,
                                const engine::AssetRef<PlayerSkinDef>& skin) {
  AppController* app = engine.FindObjectOfType<AppController>();
  if (app == nullptr)
    return false;
  app->GetPlayerSkinController().ForcedValue = skin;
  app->needRestart = true;
  return true;
}

bool PickupsSkinDef::TestPreview(engine::Engine& engine,
                                 const engine::AssetRef<PickupsSkinDef>& skin) {
  AppController* app = engine.FindObjectOfType<AppController>();
  if (app == nullptr)
    return false;
  app->GetPickupsSkinsController().ForcedValue = skin;
  app->needRestart = true;
  return true;
}

}  // namespace game
