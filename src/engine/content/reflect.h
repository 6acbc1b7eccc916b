#pragma once
// Reflection: every component and record lists its fields once, in a member
//
//     void reflect(engine::Visitor& v) { v("richValueStart", richValueStart); ... }
//
// (components override `Component::Reflect`, which calls the same kind of list). The same
// list drives JSON loading of content, the saved record's JSON, reference remapping when
// a template is copied, and debugging dumps. Field names are the game's own names, in
// declaration order (base record first), because the stored formats depend on it.
//
// A numeric field whose wrong value would break the game declares what it accepts right
// there, `v("weight", weight, Range{0, 1e6})`: content outside it is refused with its
// path, and the field keeps its value.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Engine;
class RefBase;
class AssetRefBase;
struct CallList;

// The closed interval a numeric field accepts when read (each component of a vector,
// each element of a list).
struct Range {
  double min = 0;
  double max = 0;
};

class Visitor {
 public:
  enum class Mode { Read, Write, Remap, Other };
  explicit Visitor(Mode mode) : mode_(mode) {}
  virtual ~Visitor() = default;
  Visitor(const Visitor&) = delete;
  Visitor& operator=(const Visitor&) = delete;

  [[nodiscard]] Mode mode() const { return mode_; }
  [[nodiscard]] bool reading() const { return mode_ == Mode::Read; }
  [[nodiscard]] bool writing() const { return mode_ == Mode::Write; }
  // The engine whose content is visited: records whose fields name what its registries
  // hold (state behaviour types, animatable properties) look them up here. Null for a
  // record visited on its own.
  [[nodiscard]] Engine* engine() const { return engine_; }

  // Leaf values. A reader leaves the value as it is when the member is absent.
  virtual void Value(std::string_view name, bool& value) = 0;
  virtual void Value(std::string_view name, std::int32_t& value) = 0;
  virtual void Value(std::string_view name, std::int64_t& value) = 0;
  virtual void Value(std::string_view name, float& value) = 0;
  virtual void Value(std::string_view name, double& value) = 0;
  virtual void Value(std::string_view name, std::string& value) = 0;
  virtual void Value(std::string_view name, glm::vec2& value) = 0;
  virtual void Value(std::string_view name, glm::vec3& value) = 0;
  virtual void Value(std::string_view name, glm::vec4& value) = 0;
  // Rotations are authored and stored as Euler angles in degrees (z, then x, then y).
  virtual void Value(std::string_view name, glm::quat& value) = 0;
  // A reference to a scene object or component ("#path" inside a template, "@asset").
  virtual void Value(std::string_view name, RefBase& value) = 0;
  // A reference to a loaded asset ("@path/to/asset").
  virtual void Value(std::string_view name, AssetRefBase& value) = 0;
  // Listeners bound in content to named operations of components.
  virtual void Value(std::string_view name, CallList& value) = 0;

  // Nested records. BeginObject returns false when a reader finds no such member, and
  // then EndObject must not be called.
  virtual bool BeginObject(std::string_view name) = 0;
  virtual void EndObject() = 0;
  // Lists. A writer reads `size`; a reader sets it to the stored length. Returns false
  // (and EndArray must not be called) when a reader finds no such member.
  virtual bool BeginArray(std::string_view name, std::size_t& size) = 0;
  virtual void EndArray() = 0;

  template <class T>
  void operator()(std::string_view name, T& field);
  // A numeric field (or a list of them) with the values it accepts; see Range.
  template <class T>
  void operator()(std::string_view name, T& field, Range range);

 protected:
  // The range of the field being visited, or null; readers refuse values outside it.
  [[nodiscard]] const Range* range() const { return range_; }

 private:
  friend class VisitorEngineScope;
  Mode mode_;
  Engine* engine_ = nullptr;
  const Range* range_ = nullptr;
};

// Gives `visitor` an engine for the life of the scope (the asset database reading its
// records), then restores the one it had.
class VisitorEngineScope {
 public:
  VisitorEngineScope(Visitor& visitor, Engine* engine)
      : visitor_(visitor), outer_(visitor.engine_) {
    visitor.engine_ = engine;
  }
  ~VisitorEngineScope() { visitor_.engine_ = outer_; }
  VisitorEngineScope(const VisitorEngineScope&) = delete;
  VisitorEngineScope& operator=(const VisitorEngineScope&) = delete;

 private:
  Visitor& visitor_;
  Engine* outer_;
};

// A record: anything with `void reflect(Visitor&)`.
template <class T>
concept Reflectable = requires(T& t, Visitor& v) {
  t.reflect(v);
};

// Records may hook into serialization: before a write and after a read (the saved
// record's dictionaries use this to store themselves as two parallel lists).
template <class T>
concept HasBeforeSerialize = requires(T& t) {
  t.OnBeforeSerialize();
};
template <class T>
concept HasAfterDeserialize = requires(T& t) {
  t.OnAfterDeserialize();
};

template <class T>
concept VisitorLeaf = requires(Visitor& v, std::string_view n, T& t) {
  v.Value(n, t);
};

template <class T>
void Visit(Visitor& v, std::string_view name, T& field) {
  if constexpr (std::is_enum_v<T>) {
    // Enumerations are stored as their integer values.
    auto raw = static_cast<std::int32_t>(field);
    v.Value(name, raw);
    if (v.reading())
      field = static_cast<T>(raw);
  } else if constexpr (std::is_base_of_v<RefBase, T> || std::is_base_of_v<AssetRefBase, T>) {
    v.Value(name,
            static_cast<std::conditional_t<std::is_base_of_v<RefBase, T>, RefBase, AssetRefBase>&>(
                field));
  } else if constexpr (VisitorLeaf<T>) {
    v.Value(name, field);
  } else if constexpr (Reflectable<T>) {
    if constexpr (HasBeforeSerialize<T>) {
      if (v.writing())
        field.OnBeforeSerialize();
    }
    if (!v.BeginObject(name))
      return;
    field.reflect(v);
    v.EndObject();
    if constexpr (HasAfterDeserialize<T>) {
      if (v.reading())
        field.OnAfterDeserialize();
    }
  } else {
    static_assert(sizeof(T) == 0, "type has no reflect(Visitor&) and is not a leaf value");
  }
}

template <class T, class A>
void Visit(Visitor& v, std::string_view name, std::vector<T, A>& list) {
  static_assert(!std::is_same_v<T, bool>, "use std::vector<char> or a record for flags");
  std::size_t size = list.size();
  if (!v.BeginArray(name, size))
    return;
  if (v.reading())
    list.resize(size);
  for (auto& element : list)
    Visit(v, std::string_view{}, element);
  v.EndArray();
}

template <class T>
void Visitor::operator()(std::string_view name, T& field) {
  Visit(*this, name, field);
}

namespace detail {
template <class T>
struct RangedLeaf
    : std::bool_constant<(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) ||
                         std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>> {};
template <class T, class A>
struct RangedLeaf<std::vector<T, A>> : RangedLeaf<T> {};
}  // namespace detail

template <class T>
void Visitor::operator()(std::string_view name, T& field, Range range) {
  // Records are left out: the range would reach every number inside them.
  static_assert(detail::RangedLeaf<T>::value, "a range fits numbers, vectors and lists of them");
  range_ = &range;
  Visit(*this, name, field);
  range_ = nullptr;
}

}  // namespace engine
