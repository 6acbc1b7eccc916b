/*
 * Keeps reusable copies of templates and moves each one between its pool's free and used lists. A
 * request goes through InstantiateObject to GetObjectFromPrefab, which recycles the oldest free
 * copy or creates one, then places it and calls Use. A release ends in ReturnToPool, which finds
 * the pool by the id stored in the PooledObject, so that id, the Used flag and the two lists have
 * to change together. Without a manager, the static entry points fall back to plain creation and
 * destruction.
 */
#include "toolkit/pools_manager.h"

#include <algorithm>

#include "engine/content/reflect.h"

namespace toolkit {

namespace {

// Holds a reference instead of a pointer because the object may be destroyed during the wait; it
// then reads null and nothing is released. ReleaseObject looks the manager up again when the wait
// ends, so the one that started the routine is not assumed to be still there.
engine::Routine ReleaseLater(engine::Ref<engine::SceneObject> go, float delay) {
  co_await engine::Seconds(delay);
  if (engine::SceneObject* o = go.Get())
    PoolsManager::ReleaseObject(o);
}

}  // namespace

void PoolsManager::Reflect(engine::Visitor& v) {
  v("poolsContainer", poolsContainer_);
  v("preloadPrefabs", preloadPrefabs_);
}

void PoolsManager::AwakeInstance() {
  pools_.clear();
  for (PreloadPrefab& preload : preloadPrefabs_) {
    PooledObject* prefab = preload.prefab.Get();
    if (prefab == nullptr)
      continue;
    // The pool is created even when the count is 0, since GetPoolFromPrefab runs before the loop
    // in GrowPool.
    GrowPool(GetPoolFromPrefab(*prefab), *prefab, preload.preloadCount);
  }
}

int PoolsManager::GetPoolId(const PooledObject& prefab) {
  // The key belongs to the template object itself, so two templates with the same name still get
  // separate pools.
  return static_cast<int>(prefab.object().instanceId());
}

PoolsManager::Pool& PoolsManager::GetPoolFromPrefab(PooledObject& prefab) {
  const int id = GetPoolId(prefab);
  auto it = pools_.find(id);
  if (it != pools_.end())
    return it->second;
  // References into a std::map stay valid when other keys are inserted, so callers can hold this
  // Pool while further pools are added.
  Pool& pool = pools_[id];
  pool.id = id;
  pool.prefab = &prefab;
  return pool;
}

void PoolsManager::GrowPool(Pool& pool, PooledObject& prefab, int n) {
  for (int i = 0; i < n; ++i) {
    PooledObject* created = InstantiateObjectForPool(pool, prefab, poolsContainer_.Get(), false);
    // Creation lists the copy as used, and this call moves it to the free list. ReturnToPool
    // accepts it only if its Used flag is set, which is the default of a PooledObject.
    ReturnToPool(*created);
  }
}

PooledObject* PoolsManager::InstantiateObjectForPool(Pool& pool, PooledObject& prefab,
                                                     engine::Transform* parent, bool startActive) {
  // The copy's own flag decides whether its creation callbacks run now.
  engine::SceneObject* copy = engine().Instantiate(prefab.object(), parent, startActive);
  auto* pooled = copy->GetComponent<PooledObject>();
  // The id has to be set before the copy can be released: ReturnToPool looks the pool up by it,
  // and the static release functions destroy an object whose id is still -1.
  pooled->AddToPool(pool.id);
  // The name takes the count before it is incremented: with a count of 2, a template "Coin" yields
  // "Coin_2" and the count becomes 3.
  copy->SetName(prefab.object().name() + "_" + std::to_string(pool.totalObjectsCount));
  pool.usedObjets.push_back(pooled);
  ++pool.totalObjectsCount;
  return pooled;
}

engine::SceneObject* PoolsManager::GetObjectFromPrefab(PooledObject& prefab,
                                                       engine::Transform* parent,
                                                       glm::vec3 position, glm::quat rotation,
                                                       bool startActive) {
  Pool& pool = GetPoolFromPrefab(prefab);
  PooledObject* taken = nullptr;
  // Free entries destroyed behind the pool's back are skipped (they were warned about).
  while (!pool.freeObjects.empty() && taken == nullptr) {
    taken = pool.freeObjects.front().Get();
    // The entry leaves the list whether or not it is still alive, so each pass shortens the list
    // and the loop ends.
    pool.freeObjects.erase(pool.freeObjects.begin());
    if (taken != nullptr && taken->destroyed())
      taken = nullptr;
  }
  if (taken == nullptr) {
    taken = InstantiateObjectForPool(pool, prefab, parent, startActive);
  } else {
    // Only a recycled copy is added here; InstantiateObjectForPool has already listed a new one,
    // and a second entry would remain after its release.
    pool.usedObjets.push_back(taken);
    taken->transform().SetParent(parent, false);
  }
  engine::Transform& t = taken->transform();
  t.SetLocalPositionAndRotation(position, rotation);
  taken->object().SetActive(startActive);
  // Comes after SetActive because Use notifies active objects only. With `startActive` false, no
  // listener gets OnReset from this call.
  taken->Use();
  return &taken->object();
}

engine::SceneObject* PoolsManager::InstantiateObject(engine::SceneObject& prefab,
                                                     engine::Transform* parent, glm::vec3 position,
                                                     glm::quat rotation, bool startActive) {
  engine::Engine& e = prefab.engine();
  if (auto* pooled = prefab.GetComponent<PooledObject>()) {
    if (PoolsManager* manager = Instance(e)) {
      return manager->GetObjectFromPrefab(*pooled, parent, position, rotation, startActive);
    }
    e.log().Warning(
        "Trying to instantiate a pooled object whereas ther is no PoolsManager in "
        "the scene",
        &prefab);
  }
  engine::SceneObject* copy = e.Instantiate(prefab, parent);
  copy->transform().SetLocalPositionAndRotation(position, rotation);
  copy->SetActive(startActive);
  return copy;
}

void PoolsManager::ReleaseObject(engine::SceneObject* obj) {
  if (obj == nullptr)
    return;
  auto* pooled = obj->GetComponent<PooledObject>();
  PoolsManager* manager = Instance(obj->engine());
  if (pooled != nullptr && manager != nullptr && pooled->PoolId() != -1) {
    manager->ReturnToPool(*pooled);
    return;
  }
  obj->engine().Destroy(obj);
}

void PoolsManager::ReleasePooledObject(PooledObject* pooledObject) {
  if (pooledObject == nullptr)
    return;
  PoolsManager* manager = Instance(pooledObject->engine());
  if (manager != nullptr && pooledObject->PoolId() != -1) {
    manager->ReturnToPool(*pooledObject);
    return;
  }
  pooledObject->engine().Destroy(&pooledObject->object());
}

void PoolsManager::ReturnToPool(PooledObject& pooledObject) {
  // Stops a second release of the same object, which would put it in the free list twice and let
  // two callers receive it.
  if (!pooledObject.Used()) {
    engine().log().Warning("Releasing a non used object", &pooledObject.object());
    return;
  }
  auto it = pools_.find(pooledObject.PoolId());
  if (it == pools_.end()) {
    engine().log().Warning("Releasing used object but no pool found", &pooledObject.object());
    return;
  }
  Pool& pool = it->second;
  auto used = std::find_if(pool.usedObjets.begin(), pool.usedObjets.end(),
                           [&](const auto& ref) { return ref.Get() == &pooledObject; });
  // The used list has no order to keep, so the last entry fills the gap: releasing A from A, B, C
  // leaves C, B.
  if (used != pool.usedObjets.end()) {
    *used = pool.usedObjets.back();
    pool.usedObjets.pop_back();
  }
  pool.freeObjects.emplace_back(&pooledObject);
  pooledObject.object().SetActive(false);
  pooledObject.transform().SetParent(poolsContainer_.Get(), false);
  pooledObject.Release();
}

void PoolsManager::ReleaseAllPooledChildren(engine::Transform* parent) {
  if (parent == nullptr)
    return;
  // Collected before any release, because returning an object to its pool moves it under the
  // container and changes the hierarchy being searched.
  std::vector<PooledObject*> found;
  parent->object()->GetComponentsInChildren(found, true);
  for (PooledObject* pooled : found) {
    // Skips objects already waiting in a pool, which ReturnToPool would answer with a warning.
    if (pooled->Used())
      ReleasePooledObject(pooled);
  }
}

void PoolsManager::DelayReleaseObject(engine::SceneObject* go, float delay) {
  if (go == nullptr)
    return;
  // The routine runs on the manager, so it needs one that is active. Otherwise the object is
  // released at once and `delay` has no effect.
  if (PoolsManager* manager = Instance(go->engine());
      manager != nullptr && manager->object().activeInHierarchy()) {
    manager->StartRoutine(ReleaseLater(go, delay));
    return;
  }
  ReleaseObject(go);
}

void PoolsManager::SaveCurrentToPreloading() {
  preloadPrefabs_.clear();
  for (auto& [id, pool] : pools_) {
    // The total covers free and handed-out copies alike: a pool that has created 12 is saved with
    // a preload count of 12.
    preloadPrefabs_.push_back({pool.prefab, pool.totalObjectsCount});
  }
}

void PoolsManager::Clear() {
  std::vector<engine::SceneObject*> doomed;
  for (auto& [id, pool] : pools_) {
    for (auto& ref : pool.freeObjects) {
      if (PooledObject* p = ref.Get(); p != nullptr && !p->destroyed()) {
        // Detaching comes before destruction, since PooledObject::OnDestroyed logs a warning while
        // the id is not -1.
        p->RemoveFromPool();
        doomed.push_back(&p->object());
      }
    }
    for (auto& ref : pool.usedObjets) {
      if (PooledObject* p = ref.Get(); p != nullptr && !p->destroyed()) {
        p->RemoveFromPool();
        doomed.push_back(&p->object());
      }
    }
    // The pool itself stays in the map with its template, so it can be used again and numbers its
    // next copy 0.
    pool.totalObjectsCount = 0;
    pool.freeObjects.clear();
    pool.usedObjets.clear();
  }
  for (engine::SceneObject* o : doomed)
    engine().Destroy(o);
}

}  // namespace toolkit
