/*
 * Computes a midpoint on request. Nothing here runs per frame, so the object is not re-centred
 * when obj1 or obj2 move until Place is called again.
 */
#include "toolkit/widgets/place_between.h"

#include "engine/scene/scene_object.h"

namespace toolkit {

void PlaceBetween::Reflect(engine::Visitor& v) {
  v("obj1", obj1);
  v("obj2", obj2);
}

void PlaceBetween::Place() {
  engine::Transform* a = obj1.Get();
  engine::Transform* b = obj2.Get();
  if (a == nullptr || b == nullptr)
    return;
  // Positions (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
  transform().SetPosition((a->position() + b->position()) * 0.5f);
}

}  // namespace toolkit
