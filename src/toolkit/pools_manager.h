#pragma once
// PoolsManager: one pool per template of the objects that come and go often (items,
// effects, flying coins, shop slots). Callers use the static entry points, which also
// work without a manager in the scene (then copies are plain and destroyed on release).

#include <map>
#include <string>
#include <vector>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/ref.h"
#include "toolkit/pooled_object.h"
#include "toolkit/unique_instance.h"

namespace toolkit {

struct PreloadPrefab {
  engine::Ref<PooledObject> prefab;
  int preloadCount = 0;
  void reflect(engine::Visitor& v) {
    v("prefab", prefab);
    v("preloadCount", preloadCount, engine::Range{0, 10000});
  }
};

class PoolsManager final : public UniqueInstance<PoolsManager> {
 public:
  struct Pool {
    int id = -1;
    engine::Ref<PooledObject> prefab;
    std::vector<engine::Ref<PooledObject>> freeObjects;  // oldest release first
    std::vector<engine::Ref<PooledObject>> usedObjets;   // handed out (a set)
    int totalObjectsCount = 0;  // created so far; the next copy's serial number
  };

  // A copy of `prefab`'s object below `parent` at the given local position and rotation,
  // active or not as asked: taken from its pool when the template carries a PooledObject
  // and a manager exists, else a plain copy (with a warning when only the manager is
  // missing). Returns the copy's T component.
  template <class T>
  static T* InstantiatePrefab(T* prefab, engine::Transform* parent, glm::vec3 position,
                              glm::quat rotation, bool startActive) {
    engine::SceneObject* copy =
        InstantiateObject(prefab->object(), parent, position, rotation, startActive);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }
  static engine::SceneObject* InstantiateObject(engine::SceneObject& prefab,
                                                engine::Transform* parent, glm::vec3 position,
                                                glm::quat rotation, bool startActive);
  // Back to its pool, or destroyed (at the end of the frame) when it has none.
  static void ReleaseObject(engine::SceneObject* obj);
  static void ReleasePooledObject(PooledObject* pooledObject);
  // Releases every handed-out pooled object below `parent`, inactive ones included.
  static void ReleaseAllPooledChildren(engine::Transform* parent);
  // Waits `delay` seconds of game time on the manager (or on the object), then releases.
  static void DelayReleaseObject(engine::SceneObject* go, float delay);

  // Replaces the preload list by the pools' current sizes (an authoring aid).
  void SaveCurrentToPreloading();
  [[nodiscard]] const std::map<int, Pool>& pools() const { return pools_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void AwakeInstance() override;
  void OnDestroyed() override { Clear(); }
  void OnApplicationQuit() override { Clear(); }

 private:
  engine::SceneObject* GetObjectFromPrefab(PooledObject& prefab, engine::Transform* parent,
                                           glm::vec3 position, glm::quat rotation,
                                           bool startActive);
  PooledObject* InstantiateObjectForPool(Pool& pool, PooledObject& prefab,
                                         engine::Transform* parent, bool startActive);
  void GrowPool(Pool& pool, PooledObject& prefab, int n);
  Pool& GetPoolFromPrefab(PooledObject& prefab);
  static int GetPoolId(const PooledObject& prefab);
  void ReturnToPool(PooledObject& pooledObject);
  void Clear();

  engine::Ref<engine::Transform> poolsContainer_;
  std::vector<PreloadPrefab> preloadPrefabs_;
  std::map<int, Pool> pools_;
};

}  // namespace toolkit
