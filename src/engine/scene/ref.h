#pragma once
// Ref<T>: every reference from one scene object or component to another. It reads empty
// once its target is destroyed (from the end of the frame of a Destroy, at once after
// DestroyNow). T is SceneObject, Transform (stored as its object) or a Component type.

#include <cstdint>
#include <type_traits>

#include "engine/scene/handle_table.h"

namespace engine {

class SceneObject;
class Transform;
class Component;

namespace detail {
// Out of line so that this header stays light.
HandleTable::Handle HandleOf(const SceneObject* object);
HandleTable::Handle HandleOf(const Component* component);
const HandleTable* TableOf(const SceneObject* object);
const HandleTable* TableOf(const Component* component);
Transform* TransformOf(SceneObject* object);
SceneObject* ObjectOf(Transform* transform);

template <class T>
Component* CastComponent(Component* component) {
  return dynamic_cast<T*>(component) != nullptr ? component : nullptr;
}
}  // namespace detail

class RefBase {
 public:
  enum class Target : std::uint8_t { Object, Transform, Component };
  using CastFn = Component* (*)(Component*);

  [[nodiscard]] Target target() const { return target_; }
  [[nodiscard]] bool empty() const { return RawObject() == nullptr && RawComponent() == nullptr; }
  void Reset() { table_ = nullptr, handle_ = {}; }

  // The referenced scene object (the component's object for component refs).
  [[nodiscard]] SceneObject* object() const;
  // The referenced component, or null for object and transform refs.
  [[nodiscard]] Component* component() const { return RawComponent(); }
  // Component refs: whether `candidate` is of the referenced type (it may be null).
  [[nodiscard]] bool Accepts(Component* candidate) const {
    return candidate != nullptr && cast_ != nullptr && cast_(candidate) != nullptr;
  }
  [[nodiscard]] CastFn cast() const { return cast_; }

  // Points an object or transform ref at `object` (null empties it).
  void AssignObject(SceneObject* object);
  // Points a component ref at `component` when it has the referenced type; returns false
  // (and leaves the ref unchanged) otherwise.
  bool AssignComponent(Component* component);

  friend bool operator==(const RefBase& a, const RefBase& b) {
    return a.RawTarget() == b.RawTarget();
  }

 protected:
  RefBase(Target target, CastFn cast) : target_(target), cast_(cast) {}
  [[nodiscard]] SceneObject* RawObject() const {
    if (table_ == nullptr || target_ == Target::Component)
      return nullptr;
    return static_cast<SceneObject*>(table_->Resolve(handle_, HandleKind::Object));
  }
  [[nodiscard]] Component* RawComponent() const {
    if (table_ == nullptr || target_ != Target::Component)
      return nullptr;
    return static_cast<Component*>(table_->Resolve(handle_, HandleKind::Component));
  }
  [[nodiscard]] const void* RawTarget() const {
    return target_ == Target::Component ? static_cast<const void*>(RawComponent())
                                        : static_cast<const void*>(RawObject());
  }

 private:
  const HandleTable* table_ = nullptr;
  HandleTable::Handle handle_{};
  Target target_;
  CastFn cast_;
};

template <class T>
class Ref final : public RefBase {
  static constexpr Target kTarget = std::is_same_v<T, SceneObject> ? Target::Object
                                    : std::is_same_v<T, Transform> ? Target::Transform
                                                                   : Target::Component;
  static constexpr CastFn Cast() {
    if constexpr (kTarget == Target::Component)
      return &detail::CastComponent<T>;
    return nullptr;
  }

 public:
  Ref() : RefBase(kTarget, Cast()) {}
  Ref(T* target) : RefBase(kTarget, Cast()) { Set(target); }  // NOLINT(google-explicit-constructor)
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }

  [[nodiscard]] T* Get() const {
    if constexpr (kTarget == Target::Object) {
      return RawObject();
    } else if constexpr (kTarget == Target::Transform) {
      SceneObject* o = RawObject();
      return o != nullptr ? detail::TransformOf(o) : nullptr;
    } else {
      return static_cast<T*>(RawComponent());
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  void Set(T* target) {
    if constexpr (kTarget == Target::Object) {
      AssignObject(target);
    } else if constexpr (kTarget == Target::Transform) {
      AssignObject(target != nullptr ? detail::ObjectOf(target) : nullptr);
    } else {
      if (target == nullptr) {
        Reset();
      } else {
        AssignComponent(target);
      }
    }
  }
};

}  // namespace engine
