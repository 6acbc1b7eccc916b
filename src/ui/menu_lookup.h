#pragma once
// Screens authored in separate templates cannot name each other in content: a screen
// whose link to another is left empty finds it below the same user-interface root.

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace game {

// The first `T` (inactive ones included) below the topmost ancestor of `from`, or null.
template <class T>
T* FindMenuBesides(const engine::Component& from) {
  engine::SceneObject* top = &from.object();
  while (top->parent() != nullptr)
    top = top->parent();
  return top->GetComponentInChildren<T>(true);
}

}  // namespace game
