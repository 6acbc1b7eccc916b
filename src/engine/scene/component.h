#pragma once
// Component: behaviour attached to a scene object.
//
// Lifecycle, in this order (the contract every game component relies on):
//   OnCreated      once, when its object is first active in the hierarchy (inside
//                  Instantiate for active copies, so fields set by the caller afterwards
//                  are not seen yet); runs whatever the enabled flag says
//   OnEnabled / OnDisabled
//                  on every change of (object active in hierarchy and component enabled)
//   OnFirstActive  once, before its first frame and first physics step, after every
//                  OnCreated of the same scene load; postponed while inactive or disabled
//   OnPhysicsStep  each physics step; OnUpdate each frame; OnLateUpdate after the updates
//                  (enabled components of active objects only)
//   OnTriggerEnter / Stay / Exit  with the other collider
//   OnDestroyed    once, when the component or its object goes (only after OnCreated)
//   OnApplicationPause / Focus / Quit  broadcast to live components
// Components of one object are called in creation order, objects in creation order, a
// copied tree root first. An exception thrown by any callback is logged with the
// component as context and only that call is abandoned.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/handle_table.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace engine {

class Collider;
class ComponentPassList;
struct ComponentType;
class Engine;
class SceneObject;
class Transform;
class Visitor;

// The lists a component can be in (see component_pass_list.h): every created component,
// and those that override each frame callback.
enum ComponentPass : int { kLivePass, kUpdatePass, kPhysicsStepPass, kLateUpdatePass, kPassCount };

class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] SceneObject& object() const { return *object_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Engine& engine() const;
  [[nodiscard]] const std::string& name() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const;
  // Destroy was requested (its callbacks have stopped); its Refs read empty from the end
  // of the frame.
  [[nodiscard]] bool destroyed() const { return destroyed_; }
  [[nodiscard]] bool created() const { return created_; }

  // The fields of the component, for content loading, copying and dumps.
  virtual void Reflect(Visitor& visitor);

  // Routines (see routine.h). Refused, with a warning and an empty handle, when the
  // object is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  [[nodiscard]] bool IsRoutineRunning(RoutineHandle handle) const;

  // Delayed calls on the game clock. They keep running while the object is inactive and
  // end with the component or by CancelInvoke. The named form calls a registered
  // operation of this component (see operations.h).
  void Invoke(std::string_view operation, float seconds);
  void Invoke(std::function<void()> call, float seconds, std::string_view name = {});
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  [[nodiscard]] bool IsInvoking(std::string_view name) const;

  // The first component of type T on the same object (defined in scene_object.h).
  template <class T>
  [[nodiscard]] T* GetComponent() const;

 protected:
  Component() = default;
  // A copy keeps the enabled flag and the derived class's fields; everything of the
  // running game (callbacks done, routines) starts afresh.
  Component(const Component& other) : enabled_(other.enabled_) {}

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstActive() {}
  virtual void OnUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class ComponentCallbacks;
  friend class ObjectCopier;
  friend class ComponentTraits;
  friend class ComponentPassList;
  friend HandleTable::Handle detail::HandleOf(const Component*);
  friend const HandleTable* detail::TableOf(const Component*);

  SceneObject* object_ = nullptr;
  HandleTable::Handle handle_{};
  // Update order: by object creation order, then by component creation order.
  std::uint64_t objectOrder_ = 0;
  std::uint64_t sequence_ = 0;
  // Its position in each of the engine's pass lists; -1 when not in it.
  std::array<int, kPassCount> passIndex_{-1, -1, -1, -1};
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // OnEnabled ran and OnDisabled did not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  // Which callbacks the type overrides (ComponentTraits); the others are never called,
  // so a component without OnUpdate costs nothing per frame. All set when unknown.
  std::uint16_t callbackMask_ = 0xFFFF;
  // Scratch of a template copy in progress (see ObjectCopier).
  mutable std::uint64_t copyEpoch_ = 0;
  mutable Component* copyTarget_ = nullptr;
  // Its registry entry, looked up on the first copy.
  mutable const ComponentType* cachedType_ = nullptr;
  // A small number the engine gives its dynamic type when it is created (-1 before), so
  // the per-type lists answer "is it a T" from a table instead of a dynamic_cast.
  std::int32_t typeSlot_ = -1;
};

}  // namespace engine

namespace engine {

// Finds, at compile time, which lifecycle callbacks a component type overrides.
class ComponentTraits {
 public:
  enum : std::uint16_t {
    kCreated = 1 << 0,
    kEnabled = 1 << 1,
    kDisabled = 1 << 2,
    kFirstActive = 1 << 3,
    kUpdate = 1 << 4,
    kPhysicsStep = 1 << 5,
    kLateUpdate = 1 << 6,
    kDestroyed = 1 << 7,
    kTriggerEnter = 1 << 8,
    kTriggerStay = 1 << 9,
    kTriggerExit = 1 << 10,
  };

  template <class T>
  static constexpr std::uint16_t MaskOf() {
    std::uint16_t mask = 0;
    // A callback counts as overridden unless &T::On… still names Component's own; one
    // that cannot be named from here (a private override) counts as overridden.
    auto bit = [&mask](bool overridden, std::uint16_t flag) {
      if (overridden)
        mask |= flag;
    };
    using Base = void (Component::*)();
    if constexpr (requires { &T::OnCreated; }) {
      bit(!std::is_same_v<decltype(&T::OnCreated), Base>, kCreated);
    } else {
      mask |= kCreated;
    }
    if constexpr (requires { &T::OnEnabled; }) {
      bit(!std::is_same_v<decltype(&T::OnEnabled), Base>, kEnabled);
    } else {
      mask |= kEnabled;
    }
    if constexpr (requires { &T::OnDisabled; }) {
      bit(!std::is_same_v<decltype(&T::OnDisabled), Base>, kDisabled);
    } else {
      mask |= kDisabled;
    }
    if constexpr (requires { &T::OnFirstActive; }) {
      bit(!std::is_same_v<decltype(&T::OnFirstActive), Base>, kFirstActive);
    } else {
      mask |= kFirstActive;
    }
    if constexpr (requires { &T::OnUpdate; }) {
      bit(!std::is_same_v<decltype(&T::OnUpdate), Base>, kUpdate);
    } else {
      mask |= kUpdate;
    }
    if constexpr (requires { &T::OnPhysicsStep; }) {
      bit(!std::is_same_v<decltype(&T::OnPhysicsStep), Base>, kPhysicsStep);
    } else {
      mask |= kPhysicsStep;
    }
    if constexpr (requires { &T::OnLateUpdate; }) {
      bit(!std::is_same_v<decltype(&T::OnLateUpdate), Base>, kLateUpdate);
    } else {
      mask |= kLateUpdate;
    }
    if constexpr (requires { &T::OnDestroyed; }) {
      bit(!std::is_same_v<decltype(&T::OnDestroyed), Base>, kDestroyed);
    } else {
      mask |= kDestroyed;
    }
    using TriggerBase = void (Component::*)(Collider&);
    if constexpr (requires { &T::OnTriggerEnter; }) {
      bit(!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerBase>, kTriggerEnter);
    } else {
      mask |= kTriggerEnter;
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
      bit(!std::is_same_v<decltype(&T::OnTriggerStay), TriggerBase>, kTriggerStay);
    } else {
      mask |= kTriggerStay;
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
      bit(!std::is_same_v<decltype(&T::OnTriggerExit), TriggerBase>, kTriggerExit);
    } else {
      mask |= kTriggerExit;
    }
    return mask;
  }

  template <class T>
  static void Stamp(T& component) {
    component.callbackMask_ = MaskOf<T>();
  }
  [[nodiscard]] static bool Has(const Component& c, std::uint16_t flag) {
    return (c.callbackMask_ & flag) != 0;
  }
};

}  // namespace engine
