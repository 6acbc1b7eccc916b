/*
 * Fits the item-set tab onto the shared slot and panel templates by supplying the level counter,
 * the picture and the skin controller.
 */
#include "ui/shop/ui_pickups_panel.h"

#include "engine/content/reflect.h"
#include "game/shell/app_controller.h"

namespace game {

void UIVehicleSlot::Reflect(engine::Visitor& v) {
  UISkinSlotBase::Reflect(v);
  v("unlockLevel", unlockLevel);
}

bool UIVehicleSlot::Refresh() {
  // Filled whatever the base refresh returns, so a locked set, for which it gives false, still
  // shows its level.
  if (toolkit::UIIncrementableCounter* level = unlockLevel.Get(); level != nullptr && skinDef)
    level->Init(skinDef->GetUnlockLevel());
  return UISkinSlot::Refresh();
}

engine::SceneObject* UIVehicleSlot::ThumbnailModel(const PickupsSkinDef& def) const {
  return def.prefabGood.Get();
}

UIPickupsPanel::Controller* UIPickupsPanel::GetController() const {
  AppController* controller = app.Get();
  return controller != nullptr ? &controller->GetPickupsSkinsController() : nullptr;
}

}  // namespace game
