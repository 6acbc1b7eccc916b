#pragma once
// Named operations of components, callable from content: button clicks, content-bound
// event listeners and animation clip events all go through this one registry. An
// operation takes no argument or one (bool, int, float, string, or a reference to a
// scene object whose component of the wanted type is passed).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class Visitor;

enum class ArgKind : std::uint8_t { None, Bool, Int, Float, String, Object };

// A constant argument authored in content, or the event's own argument at a raise.
struct CallArgument {
  ArgKind kind = ArgKind::None;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  Ref<SceneObject> objectValue;

  static CallArgument Of(bool v) { return {ArgKind::Bool, v, 0, 0, {}, {}}; }
  static CallArgument Of(int v) { return {ArgKind::Int, false, v, 0, {}, {}}; }
  static CallArgument Of(float v) { return {ArgKind::Float, false, 0, v, {}, {}}; }
  static CallArgument Of(std::string v) { return {ArgKind::String, false, 0, 0, std::move(v), {}}; }
  static CallArgument Of(SceneObject* v) { return {ArgKind::Object, false, 0, 0, {}, Ref(v)}; }
};

// One content-bound listener: call `call` on the `component` (type name) of `target`.
struct PersistentCall {
  Ref<SceneObject> target;
  std::string component;
  std::string call;
  CallArgument argument;
  // When set, the event's own argument is passed instead of `argument`.
  bool dynamic = false;
};

// The content-bound listeners of one event field, in authored order.
struct CallList {
  std::vector<PersistentCall> calls;
  [[nodiscard]] bool empty() const { return calls.empty(); }
  // Runs every call; a call whose target, component or operation is missing logs a
  // warning and is skipped; an exception inside an operation is logged and the rest run.
  void Invoke(const CallArgument* eventArgument = nullptr) const;
};

class Component;

struct Operation {
  std::string name;
  ArgKind argument = ArgKind::None;
  // For ArgKind::Object: whether a candidate component has the wanted type.
  Component* (*objectCast)(Component*) = nullptr;
  bool objectIsSceneObject = false;
  std::function<void(Component&, const CallArgument&)> invoke;
};

// Collects the operations of component type T (and, by calling the base's own
// Describe, of its bases). Used from a static `DescribeOperations(OperationsBuilder<T>&)`.
template <class T>
class OperationsBuilder {
 public:
  explicit OperationsBuilder(std::vector<Operation>& out) : out_(out) {}

  template <class C>
  void Add(std::string_view name, void (C::*fn)()) {
    Push(name, ArgKind::None, [fn](Component& c, const CallArgument&) { (Self(c).*fn)(); });
  }
  template <class C>
  void Add(std::string_view name, void (C::*fn)(bool)) {
    Push(name, ArgKind::Bool,
         [fn](Component& c, const CallArgument& a) { (Self(c).*fn)(a.boolValue); });
  }
  template <class C>
  void Add(std::string_view name, void (C::*fn)(int)) {
    Push(name, ArgKind::Int,
         [fn](Component& c, const CallArgument& a) { (Self(c).*fn)(a.intValue); });
  }
  template <class C>
  void Add(std::string_view name, void (C::*fn)(float)) {
    Push(name, ArgKind::Float,
         [fn](Component& c, const CallArgument& a) { (Self(c).*fn)(a.floatValue); });
  }
  template <class C>
  void Add(std::string_view name, void (C::*fn)(const std::string&)) {
    Push(name, ArgKind::String,
         [fn](Component& c, const CallArgument& a) { (Self(c).*fn)(a.stringValue); });
  }
  // An operation whose argument is a scene object or one of its components.
  template <class C, class A>
  void Add(std::string_view name, void (C::*fn)(A*));

 private:
  static T& Self(Component& c) { return static_cast<T&>(c); }
  void Push(std::string_view name, ArgKind kind,
            std::function<void(Component&, const CallArgument&)> invoke) {
    out_.push_back(Operation{std::string(name), kind, nullptr, false, std::move(invoke)});
  }
  std::vector<Operation>& out_;
};

namespace detail {
// The component of `object` that `cast` accepts, first in order (null when none).
Component* FindComponentByCast(SceneObject* object, Component* (*cast)(Component*));
}  // namespace detail

template <class T>
template <class C, class A>
void OperationsBuilder<T>::Add(std::string_view name, void (C::*fn)(A*)) {
  Operation op;
  op.name = std::string(name);
  op.argument = ArgKind::Object;
  if constexpr (std::is_same_v<A, SceneObject>) {
    op.objectIsSceneObject = true;
    op.invoke = [fn](Component& c, const CallArgument& a) { (Self(c).*fn)(a.objectValue.Get()); };
  } else {
    op.objectCast = &detail::CastComponent<A>;
    op.invoke = [fn](Component& c, const CallArgument& a) {
      Component* found =
          detail::FindComponentByCast(a.objectValue.Get(), &detail::CastComponent<A>);
      (Self(c).*fn)(static_cast<A*>(found));
    };
  }
  out_.push_back(std::move(op));
}

}  // namespace engine
