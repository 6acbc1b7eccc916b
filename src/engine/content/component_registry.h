#pragma once
// The component types content can name: "type" in a template's component list, the
// "component" of a content-bound call, the operations a call can name. Each type is
// registered once per engine with Register<T>("TypeName"); a type may describe its
// operations with a static `DescribeOperations(OperationsBuilder<T>&)`.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/operations.h"
#include "engine/scene/component.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  Component* (*cast)(Component*) = nullptr;  // accepts components of this type or derived
  std::unique_ptr<Component> (*create)() = nullptr;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  std::vector<Operation> operations;

  [[nodiscard]] const Operation* FindOperation(std::string_view opName) const {
    for (const auto& op : operations) {
      if (op.name == opName)
        return &op;
    }
    return nullptr;
  }
};

template <class T>
concept DescribesOperations = requires(OperationsBuilder<T>& b) {
  T::DescribeOperations(b);
};

class ComponentRegistry {
 public:
  template <class T>
  void Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto entry = std::make_unique<ComponentType>();
    entry->name = std::string(name);
    entry->type = typeid(T);
    entry->cast = &detail::CastComponent<T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      entry->create = [] {
        auto c = std::make_unique<T>();
        ComponentTraits::Stamp(*c);
        return std::unique_ptr<Component>(std::move(c));
      };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
      entry->clone = [](const Component& c) {
        auto copy = std::make_unique<T>(static_cast<const T&>(c));
        ComponentTraits::Stamp(*copy);
        return std::unique_ptr<Component>(std::move(copy));
      };
    }
    if constexpr (DescribesOperations<T>) {
      OperationsBuilder<T> builder(entry->operations);
      T::DescribeOperations(builder);
    }
    Add(std::move(entry));
  }

  [[nodiscard]] const ComponentType* Find(std::string_view name) const;
  [[nodiscard]] const ComponentType* Find(std::type_index type) const;
  [[nodiscard]] const ComponentType* FindByCast(Component* (*cast)(Component*)) const;
  // The type of `component` itself (its most derived registered type).
  [[nodiscard]] const ComponentType* TypeOf(const Component& component) const {
    return Find(std::type_index(typeid(component)));
  }
  [[nodiscard]] const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

 private:
  void Add(std::unique_ptr<ComponentType> entry);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace engine
