/*
 * Switches decoration on or off as the theme changes. Both components apply the theme at start and
 * then subscribe, so each change runs Apply again. With a renderer, only its enabled flag is
 * touched; AmbianceShow without one clears its previous choice, then picks a child and possibly a
 * pooled copy anew.
 */
#include "game/ambiance/ambiance_visibility.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/ambiance/ambiance_def.h"
#include "toolkit/pools_manager.h"

namespace game::Ambiance {

void AmbianceHide::OnStart() {
  // autoApply governs only this first application; the subscription that follows is made either
  // way.
  AmbianceSpecialBase::OnStart();
  FollowChanges();
}

void AmbianceHide::Apply() {
  const AmbianceDef* inUse = InUse();
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr || inUse == nullptr)
    return;
  renderer->SetEnabled(!inUse->Hides(id));
}

void AmbianceHide::Reflect(engine::Visitor& v) {
  AmbianceSpecialBase::Reflect(v);
  v("id", id);
}

void AmbianceShow::OnStart() {
  AmbianceSpecialBase::OnStart();
  FollowChanges();
}

void AmbianceShow::Apply() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
    const AmbianceDef* inUse = InUse();
    // With no theme applied yet, the renderer keeps its current state, whereas the child branch
    // switches everything off.
    if (inUse != nullptr)
      renderer->SetEnabled(inUse->Shows(id));
    return;
  }
  ApplyToChildren();
}

// Callers index a list with the result, so count must be at least 1; both call sites check for an
// empty list first.
int AmbianceShow::Pick(int count) const {
  return randomShow ? engine().random().Range(0, count) : 0;
}

void AmbianceShow::ApplyToChildren() {
  // What the last theme put here goes first, or every change would add a copy.
  if (engine::SceneObject* previous = spawned_.Get())
    toolkit::PoolsManager::ReleaseObject(previous);
  spawned_ = nullptr;
  // Taken by value before anything is spawned, so a copy parented under this object cannot alter
  // the list being walked.
  const std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children)
    child->object()->SetActive(false);
  const AmbianceDef* inUse = InUse();
  if (inUse == nullptr || !inUse->Shows(id) || children.empty())
    return;
  // This pick stands unless an entry names a position. The entry is drawn separately, so with
  // randomShow the two picks are unrelated.
  engine::Transform* chosen =
      children[static_cast<std::size_t>(Pick(static_cast<int>(children.size())))];
  if (!objectsList.empty()) {
    const OptionalObject& entry =
        objectsList[static_cast<std::size_t>(Pick(static_cast<int>(objectsList.size())))];
    if (engine::Transform* place = entry.position.Get())
      chosen = place;
    if (toolkit::PooledObject* prefab = entry.objectToInstantiate.Get()) {
      spawned_ = toolkit::PoolsManager::InstantiateObject(prefab->object(), chosen, glm::vec3(0.0f),
                                                          glm::quat(1, 0, 0, 0), true);
    }
  }
  // With three children and an entry placed at the second, only that one becomes active. A
  // position that is not a direct child leaves them all inactive, and its own active state is not
  // changed here.
  for (engine::Transform* child : children)
    child->object()->SetActive(child == chosen);
}

void AmbianceShow::Reflect(engine::Visitor& v) {
  AmbianceSpecialBase::Reflect(v);
  v("id", id);
  v("randomShow", randomShow);
  v("objectsList", objectsList);
}

}  // namespace game::Ambiance
