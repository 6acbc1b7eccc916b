/*
 * Keeps the worn pickup skin and maps an item type to one of its two model templates.
 */
#include "game/meta/pickup_skin_provider.h"

#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/runner/pick_up_item.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

void PickupSkinProvider::SetSkin(const engine::AssetRef<PickupsSkinDef>& newSkin) {
  // Compares entries, so setting the same skin again raises no event.
  if (newSkin.entry() == skin_.entry())
    return;
  skin_ = newSkin;
  // Raised after the store, so a listener calling GetSkin already reads the new skin.
  onSkinChanged.Raise();
}

engine::SceneObject* PickupSkinProvider::GetSkin(TypeItem type) {
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::Pickups_Skins))
    return nullptr;
  const PickupsSkinDef* def = skin_.Get();
  if (def == nullptr)
    return nullptr;
  // Any type other than Rich gets the bad model.
  return type == TypeItem::Rich ? def->prefabGood.Get() : def->prefabBad.Get();
}

void PickupSkinProvider::Reflect(engine::Visitor& v) {
  v("onSkinChanged", onSkinChanged);
}

}  // namespace game
