/*
 * Keeps one decoration copy matched to the applied theme. Creation subscribes to the controller
 * and a pool reset starts afresh, and both end in OnAmbianceChange, which decides whether to keep,
 * clear or replace the copy. Without a controller at creation, nothing is subscribed.
 */
#include "game/ambiance/ambiance_prefab_spawner.h"

#include "engine/engine.h"
#include "engine/scene/transform.h"
#include "game/ambiance/ambiance_controller.h"

namespace game::Ambiance {

void AmbiancePrefabSpawner::OnCreated() {
  AmbianceController* controller = AmbianceController::Instance(engine());
  if (controller == nullptr)
    return;
  changes_ += controller->OnAmbianceChange.Add(this, [this] { OnAmbianceChange(); });
  // The subscription reports only later changes, so a theme applied earlier is picked up here.
  OnAmbianceChange();
}

void AmbiancePrefabSpawner::OnReset() {
  // Handed out again from a pool: the theme may have changed while it waited.
  Clean();
  OnAmbianceChange();
}

void AmbiancePrefabSpawner::OnAmbianceChange() {
  const AmbianceController* controller = AmbianceController::Instance(engine());
  const AmbianceDef* inUse =
      controller != nullptr ? controller->CurrentAmbianceToUse().Get() : nullptr;
  if (inUse == nullptr)
    return;
  const SpecialPrefabDef* entry = inUse->GetSpecialPrefab(prefabId);
  if (entry == nullptr || !entry->prefab) {
    // A theme without this decoration must not keep the last theme's.
    Clean();
    prefab = nullptr;
    return;
  }
  // Themes that share a template keep the same copy at its old offset, even if their offset ranges
  // differ.
  if (instance.Get() != nullptr && prefab.Get() == entry->prefab.Get())
    return;
  Clean();
  prefab = entry->prefab;
  const float t = engine().random().Value();
  Spawn();
  // One t serves all three axes, so the point stays on the segment: z from -1 to 1 with t = 0.75
  // gives -1 + 2 * 0.75 = 0.5.
  if (engine::Transform* copy = instance.Get())
    copy->SetLocalPosition(entry->offsetMin + (entry->offsetMax - entry->offsetMin) * t);
}

void AmbiancePrefabSpawner::Reflect(engine::Visitor& v) {
  toolkit::PrefabSpawner::Reflect(v);
  v("prefabId", prefabId);
}

}  // namespace game::Ambiance
