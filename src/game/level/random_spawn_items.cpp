/*
 * Fills the active spawn points below the object once, on creation. OnCreated gathers the points,
 * draws a total, splits it into good and bad shares, and hands both to SpawnItems, which removes
 * each used point from the shared list.
 */
#include "game/level/random_spawn_items.h"

#include <algorithm>
#include <string>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/pick_up_item.h"

namespace game {

namespace {

// The clamp keeps a percentage outside 0 to 100 from giving a negative share or one above `count`.
int Share(int count, int percent) {
  const double fraction = std::clamp(percent / 100.0, 0.0, 1.0);
  return static_cast<int>(count * fraction);
}

}  // namespace

int RandomSpawnItems::PositiveCount(int count, int percent) {
  return Share(count, percent);
}

// Truncating both shares can lose an item: 7 items at 30 percent give 2 good (2.1) and 4 bad
// (4.9), 6 in all.
int RandomSpawnItems::NegativeCount(int count, int percent) {
  return Share(count, 100 - percent);
}

namespace {

// The points below `t` that are active: own flags are read, since the hierarchy's flags
// below a newly created object may not be settled yet while it is being created.
void CollectActive(engine::Transform& t, std::vector<engine::Transform*>& out) {
  // An inactive child hides its whole subtree, since the recursion never enters it.
  for (engine::Transform* child : t.children()) {
    if (!child->object()->activeSelf())
      continue;
    out.push_back(child);
    CollectActive(*child, out);
  }
}

}  // namespace

void RandomSpawnItems::OnCreated() {
  std::vector<engine::Transform*> spawns;
  CollectActive(transform(), spawns);
  const int count =
      engine().random().Range(static_cast<int>(minMaxItem.x), static_cast<int>(minMaxItem.y));
  const int good = PositiveCount(count, positifItemPrct);
  const int bad = NegativeCount(count, positifItemPrct);
  // Good items go first and use up points, so when points are scarce the bad items are the ones
  // cut short.
  SpawnItems(prefabPositifItem.Get(), good, spawns);
  SpawnItems(prefabNegatifItem.Get(), bad, spawns);
}

void RandomSpawnItems::SpawnItems(PickUpItem* prefab, int wanted,
                                  std::vector<engine::Transform*>& spawns) {
  if (prefab == nullptr)
    return;
  // Running out of points ends the loop early, which also keeps the range below from being empty.
  for (int made = 0; made < wanted && !spawns.empty(); ++made) {
    const int index = engine().random().Range(0, static_cast<int>(spawns.size()));
    engine::Transform* point = spawns[static_cast<std::size_t>(index)];
    engine::SceneObject* copy = engine().Instantiate(prefab->object(), point);
    copy->SetName(prefab->object().name() + std::to_string(made));
    if (auto* item = copy->GetComponent<PickUpItem>())
      item->specialPickupEnd = true;
    spawns.erase(spawns.begin() + index);
  }
}

void RandomSpawnItems::Reflect(engine::Visitor& v) {
  v("prefabPositifItem", prefabPositifItem);
  v("prefabNegatifItem", prefabNegatifItem);
  v("minMaxItem", minMaxItem);
  v("positifItemPrct", positifItemPrct);
}

}  // namespace game
