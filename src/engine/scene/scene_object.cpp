/*
 * Keeps a node's effective active state in step with its own flag, its ancestors and its
 * destruction, and turns changes into component callbacks. SetActive and re-parenting both lead to
 * RefreshActiveState, which handles the components first and then the children, each child reading
 * the state its parent has just stored. Attaching a component joins the same path when the object
 * is already active. The name and path searches are separate from this and only read the
 * hierarchy.
 */
#include "engine/scene/scene_object.h"

#include "engine/detail/engine_access.h"
#include "engine/engine.h"
#include "engine/scene/component_callbacks.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name, bool isTemplate)
    : engine_(&engine), name_(std::move(name)), isTemplate_(isTemplate), transform_(this, this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
  Transform* p = transform_.parent();
  return p != nullptr ? p->object() : nullptr;
}

// The index must be below childCount().
SceneObject* SceneObject::GetChild(std::size_t index) const {
  return transform_.GetChild(index)->object();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  activeSelf_ = active;
  RefreshActiveState();
}

void SceneObject::OnTransformParentChanged(Transform& /*transform*/) {
  RefreshActiveState();
}

void SceneObject::RefreshActiveState() {
  if (building_)
    return;
  const SceneObject* p = parent();
  const bool nowActive =
      !isTemplate_ && !destroyed_ && activeSelf_ && (p == nullptr || p->activeInHierarchy_);
  // Without a change here the subtree is left alone. For example, switching on a child whose
  // parent is inactive leaves nowActive false and runs no callback.
  if (nowActive == activeInHierarchy_)
    return;
  // Stored before the callbacks, because children and re-entrant calls read it.
  activeInHierarchy_ = nowActive;
  // Callbacks may add components or change the hierarchy: walk by index and re-check.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != nowActive)
      return;  // a callback flipped us back
    Component& c = *components_[i];
    if (nowActive) {
      ActivateComponent(c);
    } else {
      DeactivateComponent(c);
    }
  }
  // By index, without a snapshot: activation must not allocate (pools reuse objects
  // every frame). A callback that re-parents a child only makes the walk see the new list.
  for (std::size_t i = 0; i < transform_.childCount(); ++i) {
    if (activeInHierarchy_ != nowActive)
      return;
    GetChild(i)->RefreshActiveState();
  }
}

// May be reached twice for one component, as when a callback attaches one during the walk;
// created_ and enabledCalled_ keep the callbacks from repeating.
void SceneObject::ActivateComponent(Component& c) {
  if (c.destroyed_)
    return;
  if (!c.created_) {
    c.created_ = true;
    detail::EngineAccess::RegisterLive(*engine_, c);
    ComponentCallbacks::Created(c);
  }
  // Checked again because Created may have deactivated the object or disabled or destroyed the
  // component.
  if (activeInHierarchy_ && c.enabled_ && !c.enabledCalled_ && !c.destroyed_) {
    c.enabledCalled_ = true;
    ComponentCallbacks::Enabled(c);
    if (!c.started_)
      detail::EngineAccess::QueueFirstActive(*engine_, c);
  }
}

// Disabled runs only to match an earlier Enabled. Routines are stopped either way, and after the
// callback, so that one started in it is included.
void SceneObject::DeactivateComponent(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    ComponentCallbacks::Disabled(c);
  }
  // Most objects that come and go run no routine: skip the scheduler then.
  if (engine_->routines().liveCount() != 0)
    engine_->StopRoutinesOf(c);
}

// The identity fields are filled in before activation, since callbacks may use them. On an
// inactive object, or one being built, activation is left to RefreshActiveState.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  raw->handle_ = engine_->handles().Allocate(raw, HandleKind::Component);
  raw->objectOrder_ = order_;
  raw->sequence_ = detail::EngineAccess::NextComponentSequence(*engine_);
  components_.push_back(std::move(component));
  if (activeInHierarchy_ && !building_)
    ActivateComponent(*raw);
  return raw;
}

void SceneObject::DestroyComponent(Component* component) {
  if (component == nullptr || component->object_ != this || component->destroyed_)
    return;
  detail::EngineAccess::QueueComponentDestroy(*engine_, *component);
}

SceneObject* SceneObject::FindDeep(std::string_view name) {
  SceneObject* found = nullptr;
  WalkSubtree(true, [&](const SceneObject& o) {
    if (o.name_ == name)
      found = const_cast<SceneObject*>(&o);
    return found == nullptr;
  });
  return found;
}

// Takes one segment at a time. Empty and "." segments stay in place, so "a//b" equals "a/b", and
// ".." climbs to the parent. A missing name, or ".." at a root, makes current null and ends the
// search with null. Among children of the same name the first wins.
SceneObject* SceneObject::FindPath(std::string_view path) {
  SceneObject* current = this;
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".")
      continue;
    SceneObject* next = nullptr;
    if (part == "..") {
      next = current->parent();
    } else {
      for (std::size_t i = 0; i < current->childCount(); ++i) {
        if (current->GetChild(i)->name_ == part) {
          next = current->GetChild(i);
          break;
        }
      }
    }
    current = next;
  }
  return current;
}

namespace detail {
HandleTable::Handle HandleOf(const SceneObject* object) {
  return object->handle_;
}
const HandleTable* TableOf(const SceneObject* object) {
  return &object->engine().handles();
}
HandleTable::Handle HandleOf(const Component* component) {
  return component->handle_;
}
const HandleTable* TableOf(const Component* component) {
  return &component->object().engine().handles();
}
Transform* TransformOf(SceneObject* object) {
  return &object->transform();
}
SceneObject* ObjectOf(Transform* transform) {
  return transform->object();
}
}  // namespace detail

}  // namespace engine
