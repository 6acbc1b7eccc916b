#include "game/runner/pick_up_item.h"

#include "engine/reflect.h"

namespace game {

void PickUpItem::Reflect(engine::Visitor& v) {
  v("specialPickupEnd", specialPickupEnd);
  v("skinnable", skinnable);
  v("rotationObject", rotationObject);
  v("visual", visual);
  v("rotationSpeed", rotationSpeed);
  v("typeItem", typeItem);
  v("valueChange", valueChange);
}

}  // namespace game
