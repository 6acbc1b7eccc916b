/*
 * Carries out the parts of a component that need its scene object or the engine. The engine is
 * reached through object_, so methods that forward to it test object_ first and do nothing, or
 * return an empty result, when it is null; transform(), engine() and name() make no such test.
 * Enabling is tracked here with flags, while routines and delayed calls are handed to the engine.
 */
#include "engine/scene/component.h"

#include "engine/content/reflect.h"
#include "engine/detail/engine_access.h"
#include "engine/engine.h"
#include "engine/scene/component_callbacks.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform& Component::transform() const {
  return object_->transform();
}
Engine& Component::engine() const {
  return object_->engine();
}
const std::string& Component::name() const {
  return object_->name();
}

void Component::Reflect(Visitor& /*visitor*/) {}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ != nullptr && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  // The new flag is kept even when no callback may run now, for instance before creation or while
  // the object is inactive.
  if (object_ == nullptr || !created_ || destroyed_ || !object_->activeInHierarchy())
    return;
  if (enabled && !enabledCalled_) {
    // Set before the callback: if OnEnabled calls SetEnabled(false), the nested call finds this
    // true and runs OnDisabled.
    enabledCalled_ = true;
    ComponentCallbacks::Enabled(*this);
    if (!started_)
      detail::EngineAccess::QueueFirstActive(engine(), *this);
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    ComponentCallbacks::Disabled(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (object_ == nullptr || destroyed_ || !object_->activeInHierarchy()) {
    // Without an object there is no engine to reach for a log, so that refusal is silent.
    if (object_ != nullptr) {
      engine().log().Warning("Cannot start a routine: the object is inactive (activate it first)",
                             this);
    }
    return {};
  }
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (object_ != nullptr)
    engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (object_ != nullptr)
    engine().routines().StopAllOf(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return object_ != nullptr && engine().routines().IsRunning(handle);
}

void Component::Invoke(std::string_view operation, float seconds) {
  if (object_ == nullptr || destroyed_)
    return;
  const ComponentType* type = engine().registry().TypeOf(*this);
  const Operation* op = type != nullptr ? type->FindOperation(operation) : nullptr;
  // The delayed call passes an empty CallArgument, so an operation that expects one is refused
  // here.
  if (op == nullptr || op->argument != ArgKind::None) {
    engine().log().Warning("Invoke: no operation without argument named '" +
                               std::string(operation) + "' on this component",
                           this);
    return;
  }
  // The lambda holds the raw op pointer until the delay ends, so the registry entry must stay in
  // place.
  engine().ScheduleDelayedCall(*this, std::string(operation), seconds,
                               [this, op] { op->invoke(*this, CallArgument{}); });
}

void Component::Invoke(std::function<void()> call, float seconds, std::string_view name) {
  if (object_ == nullptr || destroyed_)
    return;
  engine().ScheduleDelayedCall(*this, std::string(name), seconds, std::move(call));
}

// An unnamed call has an empty name, so "whatever the name" is passed as nullopt instead.
void Component::CancelInvoke() {
  if (object_ != nullptr)
    engine().CancelDelayedCalls(*this, std::nullopt);
}

void Component::CancelInvoke(std::string_view name) {
  if (object_ != nullptr)
    engine().CancelDelayedCalls(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
  return object_ != nullptr && engine().HasDelayedCall(*this, name);
}

void ReportCallbackException(Component& c, const std::exception* error) {
  Log& log = c.engine().log();
  if (error != nullptr) {
    log.Exception(*error, &c);
  } else {
    log.Error("A callback threw an unknown exception", &c);
  }
}

}  // namespace engine
