#pragma once
// GenericPrefabSpawner<T>: keeps one pooled copy of a template as its child, made when the
// spawner is created and renewed whenever the spawner's own pooled owner is handed out
// again (released with it when that owner goes back). T is a component type or Transform.

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/reflect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"

namespace toolkit {

template <class T>
class GenericPrefabSpawner : public engine::Component, public PooledObjectListener {
 public:
  engine::Ref<T> prefab;  // the template; none: the spawner makes and cleans nothing

  // Replaces the current copy by a fresh one at the spawner's origin, then OnSpawned().
  void Spawn() {
    T* source = prefab.Get();
    if (source == nullptr)
      return;
    Clean();
    engine::SceneObject* copy = PoolsManager::InstantiateObject(
        ObjectOf(*source), &transform(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0), false);
    if (copy == nullptr)
      return;
    copy->transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    copy->transform().SetLocalScale(glm::vec3(1.0f));
    instance = Select(*copy);
    copy->SetActive(true);
    OnSpawned();
  }
  // Walks a tree and respawns every spawner in it (an authoring aid).
  void RecursiveSpawn() { RecursiveSpawn(object()); }
  static void RecursiveSpawn(engine::SceneObject& root) {
    std::vector<GenericPrefabSpawner*> spawners;
    root.GetComponentsInChildren(spawners, true);
    for (GenericPrefabSpawner* s : spawners)
      s->Spawn();
  }

  void OnRelease() override { Clean(); }
  void OnReset() override { Spawn(); }

  void Reflect(engine::Visitor& v) override { v("prefab", prefab); }

 protected:
  GenericPrefabSpawner() = default;
  GenericPrefabSpawner(const GenericPrefabSpawner& other)
      : engine::Component(other), prefab(other.prefab) {}

  void OnCreated() override { Spawn(); }
  virtual void OnSpawned() {}

  // Releases the current copy when it is still a direct child, then every other child.
  void Clean() {
    if (T* current = instance.Get()) {
      engine::SceneObject& o = ObjectOf(*current);
      if (o.transform().parent() == &transform())
        PoolsManager::ReleaseObject(&o);
    }
    instance = nullptr;
    const std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) {
      if (!child->object()->destroyed())
        PoolsManager::ReleaseObject(child->object());
    }
  }

  engine::Ref<T> instance;  // the current copy

 private:
  static engine::SceneObject& ObjectOf(T& t) {
    if constexpr (std::is_same_v<T, engine::Transform>) {
      return *t.object();
    } else {
      return t.object();
    }
  }
  static T* Select(engine::SceneObject& copy) {
    if constexpr (std::is_same_v<T, engine::Transform>) {
      return &copy.transform();
    } else {
      return copy.GetComponent<T>();
    }
  }
};

// A spawner of plain object templates.
class PrefabSpawner : public GenericPrefabSpawner<engine::Transform> {
 public:
  PrefabSpawner() = default;
  PrefabSpawner(const PrefabSpawner&) = default;
};

}  // namespace toolkit
