/*
 * Reacts to the runner's trigger contacts by searching upward from the touched object for three
 * component types. The checks are separate, so one contact can take an item and close the gates
 * above it.
 */
#include "game/runner/pick_up_item_handler.h"

#include "engine/content/reflect.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/chest_room_key.h"
#include "game/runner/doors.h"
#include "game/runner/pick_up_item.h"

namespace game {

void PickUpItemHandler::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.object();
  if (auto* item = touched.GetComponentInParent<PickUpItem>(); item != nullptr && !item->isUse()) {
    // UseItem runs before the event, so onPickUpItem listeners receive an item that has already
    // been used.
    item->UseItem();
    (item->Value() > 0 ? GoodItem : BadItem).Play(&transform());
    onPickUpItem.Raise(item);
  }
  if (auto* doors = touched.GetComponentInParent<Doors>())
    doors->DisableDoors();
  if (auto* key = touched.GetComponentInParent<ChestRoomKey>(); key != nullptr && !key->used()) {
    key->UseKey();
    keyItem.Play(&transform());
  }
}

void PickUpItemHandler::Reflect(engine::Visitor& v) {
  v("onPickUpItem", onPickUpItem);
  v("GoodItem", GoodItem);
  v("BadItem", BadItem);
  v("keyItem", keyItem);
}

}  // namespace game
