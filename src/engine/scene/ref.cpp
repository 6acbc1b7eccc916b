/*
 * Points refs at their targets by storing a table and handle instead of an address, and finds the
 * scene object behind a ref.
 */
#include "engine/scene/ref.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

SceneObject* RefBase::object() const {
  if (target_ == Target::Component) {
    Component* c = RawComponent();
    return c != nullptr ? &c->object() : nullptr;
  }
  return RawObject();
}

void RefBase::AssignObject(SceneObject* object) {
  if (object == nullptr || target_ == Target::Component) {
    Reset();
    return;
  }
  table_ = detail::TableOf(object);
  handle_ = detail::HandleOf(object);
}

bool RefBase::AssignComponent(Component* component) {
  if (component == nullptr) {
    Reset();
    return true;
  }
  // Ref<T>::Get() downcasts with a plain static_cast, so a wrong type must be stopped here.
  if (target_ != Target::Component || !Accepts(component))
    return false;
  table_ = detail::TableOf(component);
  handle_ = detail::HandleOf(component);
  return true;
}

}  // namespace engine
