#pragma once
// SceneObject: a named node of the scene with a layer, an active flag, a Transform and an
// ordered list of components. Created and destroyed through the Engine. Active in the
// hierarchy = its own flag and every ancestor's (template objects are never active).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle_table.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class Component;
class Engine;

class SceneObject final : public TransformListener {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int layer() const { return layer_; }
  // The transform's watcher (physics) is told, so colliders take the new layer.
  void SetLayer(int layer) {
    if (layer_ == layer)
      return;
    layer_ = layer;
    transform_.NotifyWatcher();
  }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Setting the same value does nothing. Enabled/disabled callbacks follow every change
  // of active-in-hierarchy below this object; deactivation stops the routines.
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] SceneObject* parent() const;
  [[nodiscard]] Engine& engine() const { return *engine_; }
  // Part of a template held by the asset database: never active, never updated.
  [[nodiscard]] bool isTemplate() const { return isTemplate_; }
  // Destroy was requested; the object goes at the end of the frame.
  [[nodiscard]] bool destroyed() const { return destroyed_; }
  // Unique for the life of the engine (pools key their templates with it).
  [[nodiscard]] std::uint64_t instanceId() const { return order_; }

  // Adds a component; on an active object it is created (and enabled) at once.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    ComponentTraits::Stamp(*owned);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  // Adds an already built component (content loading and copies use this).
  Component* AttachComponent(std::unique_ptr<Component> component);
  // Removes one component at the end of the frame (its callbacks stop at once).
  void DestroyComponent(Component* component);

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }

  // The first component of type T (or implementing interface T) on this object.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed())
        return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed())
        out.push_back(t);
    }
  }
  // This object first, then its descendants depth-first in hierarchy order. Without
  // `includeInactive` only objects active in the hierarchy are searched (an inactive
  // object yields nothing). Disabled components are returned.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    WalkSubtree(includeInactive, [&](const SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    WalkSubtree(includeInactive, [&](const SceneObject& o) {
      o.GetComponents(out);
      return true;
    });
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then the nearest ancestor, and so on.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent()) {
      if (T* t = o->GetComponent<T>())
        return t;
    }
    return nullptr;
  }

  // Depth-first search of the whole subtree (inactive included; this object first, each
  // child before its own children) for the first object named `name`.
  [[nodiscard]] SceneObject* FindDeep(std::string_view name);
  // A descendant by a relative path of child names, "a/b/c" ("" is this object).
  [[nodiscard]] SceneObject* FindPath(std::string_view path);
  [[nodiscard]] std::size_t childCount() const { return transform_.childCount(); }
  [[nodiscard]] SceneObject* GetChild(std::size_t index) const;

  // Calls `visit` on this object and its descendants in hierarchy order until it returns
  // false. Without `includeInactive`, inactive subtrees are skipped.
  template <class F>
  bool WalkSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_)
      return true;
    if (!visit(*this))
      return false;
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
      if (!GetChild(i)->WalkSubtree(includeInactive, visit))
        return false;
    }
    return true;
  }

  void OnTransformParentChanged(Transform& transform) override;

 private:
  friend class Engine;
  friend class ObjectCopier;
  friend HandleTable::Handle detail::HandleOf(const SceneObject*);
  friend const HandleTable* detail::TableOf(const SceneObject*);

  SceneObject(Engine& engine, std::string name, bool isTemplate);

  // Recomputes active-in-hierarchy here and below, running the callbacks of changes.
  void RefreshActiveState();
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);

  Engine* engine_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyed_ = false;
  bool building_ = false;  // being copied: no callbacks until the copy is placed
  std::uint64_t order_ = 0;
  HandleTable::Handle handle_{};
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // Scratch of a template copy in progress (see ObjectCopier).
  mutable std::uint64_t copyEpoch_ = 0;
  mutable SceneObject* copyTarget_ = nullptr;
  std::size_t ownerIndex_ = 0;  // position in the engine's object list
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
