#pragma once
// UIPickupsPanel: the item-sets tab: one slot per pickup skin (the models of the good and
// bad items on the track), bought and equipped as characters are. UIVehicleSlot shows the
// set's good item and the level at which the level rewards unlock it. Content:
//   {"type": "UIPickupsPanel", "slotPrefab": "@ui/shop/pickups_slot", "cont": "#Grid", ...}

#include "game/meta/pickups_skin_def.h"
#include "ui/shop/ui_skin_slot.h"
#include "ui/shop/ui_skins_sub_panel.h"

namespace game {

class UIVehicleSlot final : public UISkinSlot<PickupsSkinDef, PickupsSkinData> {
 public:
  engine::Ref<toolkit::UIIncrementableCounter> unlockLevel;  // optional

  bool Refresh() override;
  void Reflect(engine::Visitor& v) override;

 protected:
  [[nodiscard]] engine::SceneObject* ThumbnailModel(const PickupsSkinDef& def) const override;
};

class UIPickupsPanel final
    : public UISkinsSubPanel<PickupsSkinDef, PickupsSkinData, UIVehicleSlot> {
 public:
  [[nodiscard]] Controller* GetController() const override;
};

}  // namespace game
