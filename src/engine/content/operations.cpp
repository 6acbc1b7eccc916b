/*
 * Runs the calls that content binds to events, resolving names to a live component and an
 * operation afresh on each invocation. The raise loop in event.h goes through CallList::Invoke
 * first, then uses the liveness check here before each owned listener and the exception reporter
 * when a listener throws.
 */
#include "engine/content/operations.h"

#include <exception>

#include "engine/content/component_registry.h"
#include "engine/core/event.h"
#include "engine/engine.h"

namespace engine {

namespace detail {

Component* FindComponentByCast(SceneObject* object, Component* (*cast)(Component*)) {
  if (object == nullptr)
    return nullptr;
  for (const auto& c : object->components()) {
    if (!c->destroyed() && cast(c.get()) != nullptr)
      return c.get();
  }
  return nullptr;
}

// The engine log is reached through the owner, so without one stderr is the only place left to
// report to.
void ReportListenerException(Component* owner, const std::exception* error) {
  if (owner != nullptr) {
    if (error != nullptr) {
      owner->engine().log().Exception(*error, owner);
    } else {
      owner->engine().log().Error("An event listener threw an unknown exception", owner);
    }
    return;
  }
  std::fprintf(stderr, "[exception] %s (event listener)\n",
               error != nullptr ? error->what() : "unknown exception");
}

bool IsComponentAlive(const Ref<Component>& owner) {
  Component* c = owner.Get();
  return c != nullptr && !c->destroyed();
}

}  // namespace detail

void CallList::Invoke(const CallArgument* eventArgument) const {
  for (const PersistentCall& call : calls) {
    SceneObject* target = call.target.Get();
    if (target == nullptr || target->destroyed())
      continue;  // target gone: nothing to call
    Engine& engine = target->engine();
    const ComponentType* type = engine.registry().Find(call.component);
    Component* component =
        type != nullptr ? detail::FindComponentByCast(target, type->cast) : nullptr;
    // The cast may accept a component of a more derived type than the one named. Its actual type
    // is searched first, so a derived type's operation wins; the named type is the fallback when
    // the actual one is unregistered or lacks the operation.
    const ComponentType* actual =
        component != nullptr ? engine.registry().TypeOf(*component) : nullptr;
    const Operation* op = actual != nullptr ? actual->FindOperation(call.call) : nullptr;
    if (op == nullptr && type != nullptr)
      op = type->FindOperation(call.call);
    if (component == nullptr || op == nullptr) {
      engine.log().Warning("Bound call " + call.component + "." + call.call +
                               " has no target component or operation",
                           target);
      continue;
    }
    // Event passes an argument only when it has exactly one parameter, so a dynamic call on other
    // events uses the authored argument.
    const CallArgument& argument =
        call.dynamic && eventArgument != nullptr ? *eventArgument : call.argument;
    try {
      op->invoke(*component, argument);
    } catch (const std::exception& e) {
      engine.log().Exception(e, component);
    }
  }
}

}  // namespace engine
