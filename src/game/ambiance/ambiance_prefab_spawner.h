#pragma once
// AmbiancePrefabSpawner: a PrefabSpawner whose template comes from the theme: the applied
// theme's decoration entry for `prefabId` (AmbianceDef::specialPrefabs). On every theme
// change it keeps its copy when the template stays the same, and otherwise replaces it by
// a pooled copy of the new one placed at a random point of the entry's offset segment; a
// theme without an entry for the id leaves the place empty. The copy goes back to its pool
// with the section at the next warm-up.
//   {"type": "AmbiancePrefabSpawner", "prefabId": "side_prop"}

#include <string>

#include "engine/content/reflect.h"
#include "engine/core/event.h"
#include "toolkit/generic_prefab_spawner.h"

namespace game::Ambiance {

class AmbiancePrefabSpawner final : public toolkit::PrefabSpawner {
 public:
  std::string prefabId;

  AmbiancePrefabSpawner() = default;
  AmbiancePrefabSpawner(const AmbiancePrefabSpawner& other)
      : toolkit::PrefabSpawner(other), prefabId(other.prefabId) {}

  // Brings the copy in line with the applied theme.
  void OnAmbianceChange();
  // The current copy, or null.
  [[nodiscard]] engine::Transform* Instance() const { return instance.Get(); }

  void OnReset() override;
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  engine::Connections changes_;
};

}  // namespace game::Ambiance
