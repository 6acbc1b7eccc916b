#pragma once
// PickupSkinProvider: hands the current pickup skin's models to the items of a run. It sits
// on an object above the run's items (the run object), so each item finds it among its
// parents when it is built; the run controller references it and the pickup-skin
// controller sets its skin on every return to the menu and on every equip.
//
// While "Pickups_Skins" is off it hands out nothing, and the items keep their own random
// models.

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "game/meta/pickups_skin_def.h"
#include "game/runner/pickup_skin_source.h"

namespace game {

class PickupSkinProvider final : public engine::Component, public IPickupSkinSource {
 public:
  // The current skin; empty until the first SetSkin.
  [[nodiscard]] const engine::AssetRef<PickupsSkinDef>& skin() const { return skin_; }

  // Stores the skin; raises onSkinChanged when it differs from the previous one, so every
  // item on the track changes its model at once.
  void SetSkin(const engine::AssetRef<PickupsSkinDef>& newSkin);
  // The skin's good model for Rich, its bad model for Poor; null without a skin or while
  // "Pickups_Skins" is off.
  [[nodiscard]] engine::SceneObject* GetSkin(TypeItem type) override;

  void Reflect(engine::Visitor& v) override;

 private:
  engine::AssetRef<PickupsSkinDef> skin_;
};

}  // namespace game
