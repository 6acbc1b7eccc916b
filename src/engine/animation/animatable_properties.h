#pragma once
// Animatable properties: what a clip track can drive. Component types register their
// properties by content name ("Image" "color", "CanvasGroup" "alpha") with a getter and
// a setter; a property has one to four float channels (x, y, z, w) that are read and
// written together, so a setter always sees a consistent value.
//
// The registry is one per engine (Engine::animatableProperties()), filled by the type
// registration of every layer before content loads (clips resolve their tracks when they
// are read). Registering the same (component, name) again replaces the entry in place,
// so clips prepared earlier keep pointing at a valid entry.
//
// Built in, on the scene object itself (component ""): "localPosition", "localScale"
// (x, y, z), "localRotation" (Euler degrees x, y, z, written as one rotation) and
// "active" (one channel, active when > 0.5).

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/ref.h"

namespace engine {

class Component;

// How values of a property mix in cross-fades and layer blends.
enum class PropertyBlend : std::uint8_t {
  Linear,    // channel by channel
  Rotation,  // three Euler channels, mixed as rotations along the shortest path
  Stepped,   // mixed linearly; the setter decides what a value means ("on when > 0.5")
};

struct AnimatableProperty {
  // The object's own transform properties, which the animators write directly (the
  // getter and setter still describe them for everything else).
  enum class Builtin : std::uint8_t { None, LocalPosition, LocalRotation, LocalScale };

  std::string component;  // content name of the component type; empty: the scene object
  std::string name;
  int channels = 1;  // 1 to 4
  PropertyBlend blend = PropertyBlend::Linear;
  Builtin builtin = Builtin::None;
  // Accepts components carrying the property (null for properties of the object itself).
  Component* (*cast)(Component*) = nullptr;
  // `target` is the SceneObject for object properties, else the component (as
  // Component*). Channels past `channels` are unused.
  std::function<glm::vec4(void* target)> get;
  std::function<void(void* target, const glm::vec4& value)> set;

  [[nodiscard]] std::uint8_t allChannels() const {
    return static_cast<std::uint8_t>((1u << channels) - 1u);
  }
};

namespace detail {
template <class V>
constexpr int ChannelsOf() {
  if constexpr (std::is_same_v<V, float>) {
    return 1;
  } else if constexpr (std::is_same_v<V, glm::vec2>) {
    return 2;
  } else if constexpr (std::is_same_v<V, glm::vec3>) {
    return 3;
  } else {
    static_assert(std::is_same_v<V, glm::vec4>, "animatable values are float or glm::vec2/3/4");
    return 4;
  }
}
template <class V>
glm::vec4 Widen(const V& v) {
  if constexpr (std::is_same_v<V, float>) {
    return {v, 0.0f, 0.0f, 0.0f};
  } else {
    glm::vec4 out(0.0f);
    for (int i = 0; i < ChannelsOf<V>(); ++i)
      out[i] = v[i];
    return out;
  }
}
template <class V>
V Narrow(const glm::vec4& v) {
  if constexpr (std::is_same_v<V, float>) {
    return v.x;
  } else {
    V out;
    for (int i = 0; i < ChannelsOf<V>(); ++i)
      out[i] = v[i];
    return out;
  }
}
}  // namespace detail

class AnimatableProperties {
 public:
  AnimatableProperties();  // registers the object's own properties
  AnimatableProperties(const AnimatableProperties&) = delete;
  AnimatableProperties& operator=(const AnimatableProperties&) = delete;

  // A property of component type C, named `component` in content. `get(const C&)`
  // returns float, glm::vec2, glm::vec3 or glm::vec4 (that is the channel count);
  // `set(C&, value)` takes the same type. Rotation blending needs three channels.
  template <class C, class Get, class Set>
  void Add(std::string_view component, std::string_view name, Get get, Set set,
           PropertyBlend blend = PropertyBlend::Linear) {
    static_assert(std::is_base_of_v<Component, C>);
    using V = std::remove_cvref_t<std::invoke_result_t<Get&, const C&>>;
    AnimatableProperty p = Describe<V>(component, name, blend);
    p.cast = &detail::CastComponent<C>;
    p.get = [get](void* t) { return detail::Widen<V>(get(*AsComponent<C>(t))); };
    p.set = [set](void* t, const glm::vec4& v) { set(*AsComponent<C>(t), detail::Narrow<V>(v)); };
    Put(std::move(p));
  }
  // A plain data member of C, read and written directly.
  template <class C, class V>
  void Add(std::string_view component, std::string_view name, V C::*member,
           PropertyBlend blend = PropertyBlend::Linear) {
    Add<C>(
        component, name, [member](const C& c) { return c.*member; },
        [member](C& c, const V& v) { c.*member = v; }, blend);
  }
  // A property of the scene object itself: `get(const SceneObject&)`, `set(SceneObject&, v)`.
  template <class Get, class Set>
  void AddObjectProperty(std::string_view name, Get get, Set set,
                         PropertyBlend blend = PropertyBlend::Linear) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get&, const SceneObject&>>;
    AnimatableProperty p = Describe<V>({}, name, blend);
    p.get = [get](void* t) { return detail::Widen<V>(get(*static_cast<const SceneObject*>(t))); };
    p.set = [set](void* t, const glm::vec4& v) {
      set(*static_cast<SceneObject*>(t), detail::Narrow<V>(v));
    };
    Put(std::move(p));
  }

  // Null when nothing is registered under that pair.
  [[nodiscard]] const AnimatableProperty* Find(std::string_view component,
                                               std::string_view name) const;
  // The names registered for `component`, comma separated (for error messages).
  [[nodiscard]] std::string NamesOf(std::string_view component) const;

 private:
  template <class C>
  static C* AsComponent(void* target) {
    return static_cast<C*>(static_cast<Component*>(target));
  }
  template <class V>
  static AnimatableProperty Describe(std::string_view component, std::string_view name,
                                     PropertyBlend blend) {
    AnimatableProperty p;
    p.component = std::string(component);
    p.name = std::string(name);
    p.channels = detail::ChannelsOf<V>();
    p.blend = blend;
    if (blend == PropertyBlend::Rotation && p.channels != 3)
      throw std::logic_error("rotation property '" + p.name + "' needs three Euler channels");
    return p;
  }
  void Put(AnimatableProperty property);
  void MarkBuiltin(std::string_view name, AnimatableProperty::Builtin builtin);

  std::vector<std::unique_ptr<AnimatableProperty>> properties_;
};

}  // namespace engine
