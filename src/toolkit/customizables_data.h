#pragma once
// Stored state of a family of customizable items (player skins, pickup skins): which
// items the player has and which one is worn.

#include <string>
#include <vector>

#include "engine/content/reflect.h"

namespace toolkit {

// One item. A family derives its own entry type from this, even when it adds nothing, so
// the two families cannot be mixed up.
struct CustomizableDataBase {
  std::string id;
  bool unlocked = false;
  bool equipped = true;

  void reflect(engine::Visitor& v) {
    v("id", id);
    v("unlocked", unlocked);
    v("equipped", equipped);
  }
};

template <class Entry>
struct CustomizablesDataBase {
  // The item in use; empty before the player picks one.
  std::string currentId;
  std::vector<Entry> customizablesList;

  void reflect(engine::Visitor& v) {
    v("currentId", currentId);
    v("customizablesList", customizablesList);
  }
};

}  // namespace toolkit
