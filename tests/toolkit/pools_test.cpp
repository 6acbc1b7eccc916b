/*
 * Exercises handing out, returning and destroying pooled copies of a prefab, with and without a
 * manager in the scene. Each test builds a PoolFixture, which registers the components and creates
 * the prefab and a container object. Take() then goes through the static
 * PoolsManager::InstantiateObject, and copies go back through ReleaseObject or
 * ReleaseAllPooledChildren. Results are read from the objects themselves, from the counts kept by
 * Listener and from the warnings gathered in the capture sink.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "toolkit/pools_manager.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using toolkit::PooledObject;
using toolkit::PoolsManager;

// Counts the pooled-object notifications it receives.
class Listener final : public engine::Component, public toolkit::PooledObjectListener {
 public:
  int resets = 0;
  int releases = 0;
  void OnReset() override { ++resets; }
  void OnRelease() override { ++releases; }
};

struct PoolFixture {
  explicit PoolFixture(bool withManager = true) {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    engine.registry().Register<PooledObject>("PooledObject");
    engine.registry().Register<PoolsManager>("PoolsManager");
    engine.registry().Register<Listener>("Listener");
    prefab = engine.CreateTemplateObject("Coin");
    prefab->AddComponent<PooledObject>();
    prefab->AddComponent<Listener>();
    container = engine.CreateObject("track");
    if (withManager)
      engine.CreateObject("pools")->AddComponent<PoolsManager>();
  }
  SceneObject* Take(bool active = true) {
    return PoolsManager::InstantiateObject(*prefab, &container->transform(), {1, 0, 0},
                                           glm::quat(1, 0, 0, 0), active);
  }
  // Declared before the engine, so it is destroyed after it: the log holds a pointer to this sink
  // for the engine's whole life.
  engine::CaptureSink capture;
  engine::Engine engine;
  SceneObject* prefab;
  SceneObject* container;
};

TEST(Pools, CopiesAreNumberedAndTheOldestReleaseIsReusedFirst) {
  PoolFixture f;
  SceneObject* a = f.Take();
  SceneObject* b = f.Take();
  SceneObject* c = f.Take();
  EXPECT_EQ(a->name(), "Coin_0");
  EXPECT_EQ(b->name(), "Coin_1");
  EXPECT_EQ(c->name(), "Coin_2");
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(1, 0, 0));
  for (SceneObject* o : {a, b, c})
    PoolsManager::ReleaseObject(o);
  EXPECT_FALSE(a->activeSelf());
  SceneObject* again = f.Take();
  // With a, b and c released in that order, the free objects work as a queue: the next take gives
  // a, not c.
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->parent(), f.container);
  EXPECT_EQ(again->GetComponent<Listener>()->resets, 2);  // first take and reuse
}

TEST(Pools, DoubleReleaseIsRefusedWithOneWarningAndOneFreeEntry) {
  PoolFixture f;
  SceneObject* a = f.Take();
  PoolsManager::ReleaseObject(a);
  PoolsManager::ReleaseObject(a);
  EXPECT_EQ(f.capture.Count(LogLevel::Warning, "Releasing a non used object"), 1);
  const PoolsManager* manager = PoolsManager::Instance(f.engine);
  ASSERT_EQ(manager->pools().size(), 1U);
  // A second free entry would let two later takes hand out the same object.
  EXPECT_EQ(manager->pools().begin()->second.freeObjects.size(), 1U);
}

TEST(Pools, WithoutAManagerCopiesArePlainAndReleaseDestroysThem) {
  PoolFixture f(false);
  SceneObject* a = f.Take();
  EXPECT_EQ(f.capture.Count(LogLevel::Warning,
                            "Trying to instantiate a pooled object whereas "
                            "ther is no PoolsManager in the scene"),
            1);
  // No number is appended here, unlike the "Coin_0" of a managed copy.
  EXPECT_EQ(a->name(), "Coin");
  // The Ref can be tested after the object is gone, when the raw pointer may no longer be read.
  engine::Ref<SceneObject> ref(a);
  PoolsManager::ReleaseObject(a);
  f.engine.RunFrame();
  EXPECT_FALSE(ref);
}

TEST(Pools, ReleaseAllPooledChildrenAlsoReturnsInactiveHandedOutObjects) {
  PoolFixture f;
  SceneObject* active = f.Take();
  SceneObject* hidden = f.Take(false);
  EXPECT_EQ(hidden->GetComponent<Listener>()->resets, 0);  // inactive: nobody notified
  PoolsManager::ReleaseAllPooledChildren(&f.container->transform());
  // Being inactive does not make a copy free: the hidden one was still handed out, so it too must
  // be marked unused and moved out of the container.
  for (SceneObject* o : {active, hidden}) {
    EXPECT_FALSE(o->GetComponent<PooledObject>()->Used());
    EXPECT_NE(o->parent(), f.container);
  }
}

TEST(Pools, DestroyingAPooledObjectDirectlyWarns) {
  PoolFixture f;
  SceneObject* a = f.Take();
  f.engine.Destroy(a);
  f.engine.RunFrame();
  EXPECT_EQ(f.capture.Count(LogLevel::Warning,
                            "Pooled object Coin_0destroyed whereas not ready. You should not "
                            "destroy a pooled , but use the PoolsManager"),
            1);
  SceneObject* b = f.Take();  // the stale entry is skipped, a fresh copy is made
  // Numbering goes on after the loss of Coin_0, so its name is not given out again.
  EXPECT_EQ(b->name(), "Coin_1");
}

TEST(Pools, ASecondManagerIsNotRegistered) {
  PoolFixture f;
  PoolsManager* first = PoolsManager::Instance(f.engine);
  f.engine.CreateObject("second")->AddComponent<PoolsManager>();
  EXPECT_EQ(PoolsManager::Instance(f.engine), first);
  EXPECT_EQ(f.capture.Count(LogLevel::Warning,
                            "There is more than one instance of type "
                            "PoolsManager"),
            1);
  f.engine.DestroyNow(&first->object());
  // The second manager still exists but does not take over when the registered one is destroyed.
  EXPECT_EQ(PoolsManager::Instance(f.engine), nullptr);
}

}  // namespace
