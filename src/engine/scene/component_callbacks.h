/*
 * Stands between the engine and the virtual callbacks of a component. The lifecycle and trigger
 * entry points first test a bit of the callback mask and skip the call when it is clear; the rest
 * goes through Guard, which passes a thrown exception to ReportCallbackException and then returns
 * normally. Nothing here looks at the enabled, created or destroyed flags, so the caller decides
 * whether a callback is due, as Component::SetEnabled does.
 */
#pragma once
// Engine-internal: calls a component's callbacks behind the failure boundary. An
// exception is logged with the component as context; only that call is abandoned.

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentCallbacks {
 public:
  template <class F>
  static void Guard(Component& c, F&& call);

  static void Created(Component& c) {
    // For example, a type overriding only OnUpdate has mask 16, and 16 & 1 is 0, so OnCreated is
    // not called.
    if (ComponentTraits::Has(c, ComponentTraits::kCreated))
      Guard(c, [&] { c.OnCreated(); });
  }
  static void Enabled(Component& c) {
    if (ComponentTraits::Has(c, ComponentTraits::kEnabled))
      Guard(c, [&] { c.OnEnabled(); });
  }
  static void Disabled(Component& c) {
    if (ComponentTraits::Has(c, ComponentTraits::kDisabled))
      Guard(c, [&] { c.OnDisabled(); });
  }
  static void FirstActive(Component& c) {
    if (ComponentTraits::Has(c, ComponentTraits::kFirstActive))
      Guard(c, [&] { c.OnFirstActive(); });
  }
  static void Update(Component& c) {
    if (ComponentTraits::Has(c, ComponentTraits::kUpdate))
      Guard(c, [&] { c.OnUpdate(); });
  }
  static void PhysicsStep(Component& c) {
    if (ComponentTraits::Has(c, ComponentTraits::kPhysicsStep))
      Guard(c, [&] { c.OnPhysicsStep(); });
  }
  static void LateUpdate(Component& c) {
    if (ComponentTraits::Has(c, ComponentTraits::kLateUpdate))
      Guard(c, [&] { c.OnLateUpdate(); });
  }
  static void Destroyed(Component& c) {
    if (ComponentTraits::Has(c, ComponentTraits::kDestroyed))
      Guard(c, [&] { c.OnDestroyed(); });
  }
  static void TriggerEnter(Component& c, Collider& other) {
    if (ComponentTraits::Has(c, ComponentTraits::kTriggerEnter))
      Guard(c, [&] { c.OnTriggerEnter(other); });
  }
  static void TriggerStay(Component& c, Collider& other) {
    if (ComponentTraits::Has(c, ComponentTraits::kTriggerStay))
      Guard(c, [&] { c.OnTriggerStay(other); });
  }
  static void TriggerExit(Component& c, Collider& other) {
    if (ComponentTraits::Has(c, ComponentTraits::kTriggerExit))
      Guard(c, [&] { c.OnTriggerExit(other); });
  }
  // ComponentTraits has no bits for the application callbacks, so these calls are made even when
  // the type keeps the empty default.
  static void ApplicationPause(Component& c, bool paused) {
    Guard(c, [&] { c.OnApplicationPause(paused); });
  }
  static void ApplicationFocus(Component& c, bool focused) {
    Guard(c, [&] { c.OnApplicationFocus(focused); });
  }
  static void ApplicationQuit(Component& c) {
    Guard(c, [&] { c.OnApplicationQuit(); });
  }
};

void ReportCallbackException(Component& c, const std::exception* error);

template <class F>
void ComponentCallbacks::Guard(Component& c, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    // The exception may end with this handler, so the pointer is only good during the call.
    ReportCallbackException(c, &e);
  } catch (...) {
    // What was thrown is not a std::exception, so null selects the generic message.
    ReportCallbackException(c, nullptr);
  }
}

}  // namespace engine
