#pragma once
// ComponentsUtils: the look-ups toolkit components use to fill a reference the content left
// unassigned: on the owner's own object, in its descendants, or in its ancestors. The forms
// taking a reference return at once when it is already set; otherwise they fill it and say
// whether one was found.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace toolkit::ComponentsUtils {

template <class T>
[[nodiscard]] T* GetRequiredComponent(const engine::Component& owner) {
  return owner.object().GetComponent<T>();
}

template <class T>
bool GetRequiredComponent(const engine::Component& owner, engine::Ref<T>& ref) {
  if (ref)
    return true;
  ref = GetRequiredComponent<T>(owner);
  return static_cast<bool>(ref);
}

// Inactive descendants included: a reference is authored whatever the object's state.
template <class T>
[[nodiscard]] T* GetRequiredComponentInChildren(const engine::Component& owner) {
  return owner.object().GetComponentInChildren<T>(true);
}

template <class T>
bool GetRequiredComponentInChildren(const engine::Component& owner, engine::Ref<T>& ref) {
  if (ref)
    return true;
  ref = GetRequiredComponentInChildren<T>(owner);
  return static_cast<bool>(ref);
}

template <class T>
[[nodiscard]] T* GetRequiredComponentInParent(const engine::Component& owner) {
  return owner.object().GetComponentInParent<T>();
}

template <class T>
bool GetRequiredComponentInParent(const engine::Component& owner, engine::Ref<T>& ref) {
  if (ref)
    return true;
  ref = GetRequiredComponentInParent<T>(owner);
  return static_cast<bool>(ref);
}

}  // namespace toolkit::ComponentsUtils
