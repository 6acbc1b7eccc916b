/*
 * Keeps the key counter in step with the saved key count and starts the flying key icons. Setup
 * gives the counter its first value and subscribes to the app and the core game; after that, count
 * changes go through RefreshCurrency and gained or picked up keys through the collect methods.
 */
#include "ui/ui_chest_room_keys.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/player.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

void UIChestRoomKeys::Setup(AppController* app) {
  UIInventoryCount::Setup(app);
  if (app == nullptr)
    return;
  // Starts the counter at the saved count; later changes go through SetTargetValue instead.
  if (toolkit::UIIncrementableCounter* number = counter.Get())
    number->Init(GetCount());
  connections_ += app->onChestRoomKeyCountChanged.Add(this, [this] { RefreshCurrency(); });
  if (CoreController* core = app->coreGame.Get())
    connections_ += core->OnPickedChestRoomKey.Add(this, [this] { OnCollectKey(); });
  connections_ +=
      app->OnGainedChestRoomKey.Add(this, [this](engine::Transform* from) { OnGainedKey(from); });
  UpdateVisibility();
}

std::int64_t UIChestRoomKeys::GetCount() const {
  AppController* app = appController.Get();
  SavedDataController* saved = app != nullptr ? app->savedDataController.Get() : nullptr;
  // Without an app or saved data the count reads as zero.
  return saved != nullptr ? saved->SavedData().chestRoomKeyCount : 0;
}

void UIChestRoomKeys::RefreshCurrency() {
  if (toolkit::UIIncrementableCounter* number = counter.Get())
    number->SetTargetValue(GetCount());
}

void UIChestRoomKeys::UpdateVisibility() {
  // Switches the counter's own object, so this component and its subscriptions are not what gets
  // turned off.
  if (toolkit::UIIncrementableCounter* number = counter.Get())
    number->object().SetActive(ABFeaturesController::IsActive(engine(), ABFeatures::CHEST_ROOM));
}

void UIChestRoomKeys::OnCollectKey() {
  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  Player* runner = core != nullptr ? core->CurrentPlayer() : nullptr;
  // Without a current runner there is no starting point, so no icon flies; the number itself
  // follows the count event separately.
  if (runner != nullptr)
    OnCollect(1, &runner->transform(), true);
}

void UIChestRoomKeys::OnGainedKey(engine::Transform* from) {
  // Keys granted on a screen (the chest room's video) fly from the button that granted
  // them; without one, from the runner as a picked key does.
  if (from != nullptr) {
    OnCollect(1, from, false);
  } else {
    OnCollectKey();
  }
}

}  // namespace game
