/*
 * Owns the registered component types in one list and indexes them by name and by C++ type; the
 * pointers handed out last as long as the registry.
 */
#include "engine/content/component_registry.h"

#include <cassert>
#include <stdexcept>

namespace engine {

void ComponentRegistry::Add(std::unique_ptr<ComponentType> entry) {
  // Both keys are checked before either map changes, so a duplicate throws with the registry
  // untouched.
  if (byName_.contains(entry->name) || byType_.contains(entry->type)) {
    throw std::logic_error("component type registered twice: " + entry->name);
  }
  byName_.emplace(entry->name, entry.get());
  byType_.emplace(entry->type, entry.get());
  types_.push_back(std::move(entry));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Compares function addresses in registration order; null when none matches.
const ComponentType* ComponentRegistry::FindByCast(Component* (*cast)(Component*)) const {
  for (const auto& t : types_) {
    if (t->cast == cast)
      return t.get();
  }
  return nullptr;
}

}  // namespace engine
