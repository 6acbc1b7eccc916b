// The physics world inside the frame order: colliders as components, kinematic bodies,
// trigger messages to components, ray casts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics_scene/collider.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/physics_scene/rigidbody.h"

namespace {

using engine::SceneObject;

// Records the trigger messages it receives, with the other collider's object name.
class TriggerLog final : public engine::Component {
 public:
  // Not owned; while it is null nothing is recorded.
  std::vector<std::string>* out = nullptr;
  bool destroyOtherOnEnter = false;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    // The note comes first because it reads the other collider's name, which has to happen before
    // its object is destroyed.
    Note("enter", other);
    if (destroyOtherOnEnter)
      engine().Destroy(&other.object());
  }
  void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, engine::Collider& other) {
    if (out != nullptr)
      out->push_back(name() + " " + what + " " + other.name());
  }
};

struct PhysicsFixture {
  PhysicsFixture() : physics(engine) {
    engine.log().SetStderrEnabled(false);
    engine.AddSystem(&physics);
  }
  // A runner body at the origin with a trigger collector on a child.
  SceneObject* MakeRunner() {
    SceneObject* runner = engine.CreateObject("runner");
    runner->AddComponent<engine::Rigidbody>();
    // The collider sits on this child while the log sits on the runner, so a journal line shows
    // that the message reached the body's object.
    SceneObject* collector = engine.CreateObject("collector", runner);
    auto* box = collector->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    runner->AddComponent<TriggerLog>()->out = &journal;
    return runner;
  }
  SceneObject* MakeItem(const char* name, glm::vec3 at, bool trigger = true) {
    SceneObject* item = engine.CreateObject(name);
    item->transform().SetPosition(at);
    item->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
    return item;
  }
  // Declared before engine so that it is destroyed after it, as the logs on the engine's objects
  // point to it. physics is built from engine and so has to follow it.
  std::vector<std::string> journal;
  engine::Engine engine;
  engine::PhysicsSystem physics;
};

TEST(PhysicsSystem, ChildTriggersOfABodyReachTheBodyObjectEnterStayExit) {
  PhysicsFixture f;
  SceneObject* runner = f.MakeRunner();
  f.MakeItem("coin", {0, 0, 3});
  auto* body = runner->GetComponent<engine::Rigidbody>();
  // The coin waits at 3. The first frame finds the boxes apart and sends nothing, the second
  // enters, the third stays in place, and at 9 the pair exits: three lines for four frames.
  const float zs[] = {0, 3, 3, 9};
  for (float z : zs) {
    body->MovePosition({0, 0, z});
    f.engine.RunFrame();
  }
  EXPECT_EQ(f.journal, (std::vector<std::string>{"runner enter coin", "runner stay coin",
                                                 "runner exit coin"}));
}

TEST(PhysicsSystem, DeactivatingDuringOverlapEndsThePairAndReactivatingEntersAgain) {
  PhysicsFixture f;
  f.MakeRunner();
  SceneObject* carpet = f.MakeItem("carpet", {0, 0, 0});
  f.engine.RunFrame();
  // Each frame yields one line: switching off counts as an exit, and switching on again as a fresh
  // enter rather than a stay.
  carpet->SetActive(false);
  f.engine.RunFrame();
  carpet->SetActive(true);
  f.engine.RunFrame();
  EXPECT_EQ(f.journal, (std::vector<std::string>{"runner enter carpet", "runner exit carpet",
                                                 "runner enter carpet"}));
}

TEST(PhysicsSystem, AHandlerThatDestroysWhatItTouchesGetsNoMoreMessagesFromIt) {
  PhysicsFixture f;
  SceneObject* runner = f.MakeRunner();
  runner->GetComponent<TriggerLog>()->destroyOtherOnEnter = true;
  for (int i = 0; i < 1000; ++i)
    f.MakeItem("key", {0, 0, 0});
  for (int frame = 0; frame < 3; ++frame)
    f.engine.RunFrame();
  // The keys all overlap the runner at once, and each is destroyed inside its own enter message. A
  // stay or exit from a destroyed key in any of the three frames would push the count past 1000.
  EXPECT_EQ(f.journal.size(), 1000U);
  for (const std::string& line : f.journal)
    EXPECT_EQ(line, "runner enter key");
}

TEST(PhysicsSystem, RaysSeeMovedTransformsFromTheNextStepAndIgnoreTriggers) {
  PhysicsFixture f;
  SceneObject* wall = f.MakeItem("wall", {0, 0, 10}, false);
  f.MakeItem("pickup", {0, 0, 5}, true);
  f.engine.RunFrame();
  auto hit = f.physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, engine::physics::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, wall);
  // The wall's near face is at 10 - 0.5. The pickup in front of it would give 4.5 if triggers were
  // hit.
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3);

  wall->transform().SetPosition({0, 0, 20});
  hit = f.physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, engine::physics::kAllLayers);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3);  // not synchronised yet
  f.engine.RunFrame();
  hit = f.physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, engine::physics::kAllLayers);
  EXPECT_NEAR(hit->distance, 19.5f, 1e-3);
}

}  // namespace

namespace {

TEST(PhysicsSystem, ABodyWithoutCollidersStillMoves) {
  engine::Engine engine;
  engine::PhysicsSystem physics(engine);
  engine.AddSystem(&physics);
  auto* body = engine.CreateObject("platform")->AddComponent<engine::Rigidbody>();
  // The move takes effect in the next frame, and both the transform and the body have to report
  // it.
  body->MovePosition({0, 0, 4});
  engine.RunFrame();
  EXPECT_EQ(body->transform().position(), glm::vec3(0, 0, 4));
  EXPECT_EQ(body->position(), glm::vec3(0, 0, 4));
  engine.RemoveSystem(&physics);
}

}  // namespace

namespace {

// The world follows what moves: a collider moved by an ancestor, or given a new layer, is
// seen at the next step; one moved again after it was read is seen again.
TEST(PhysicsSystem, CollidersMovedThroughAParentOrRelayeredAreSeenAtTheNextStep) {
  PhysicsFixture f;
  // A layer's number is its place in this list, counted from 0: Ground is 1 and Wall is 2, which
  // the masks 1u << 1 and 1u << 2 below select.
  f.engine.SetLayers(engine::physics::LayerTable(
      {"Default", "Ground", "Wall", "Ignore", "UI", "Player", "Item", "Trigger"}));
  SceneObject* rack = f.engine.CreateObject("rack");
  SceneObject* wall = f.engine.CreateObject("wall", rack);
  wall->SetLayer(2);
  wall->AddComponent<engine::BoxCollider>();
  // A miss comes back as -1, which no real distance can equal.
  auto distance = [&](std::uint32_t mask) {
    const auto hit = f.physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, mask);
    return hit ? hit->distance : -1.0f;
  };
  // Only the parent moves; the wall's own local position is not touched.
  for (float z : {10.0f, 20.0f, 30.0f}) {
    rack->transform().SetPosition({0, 0, z});
    f.engine.RunFrame();
    EXPECT_NEAR(distance(engine::physics::kAllLayers), z - 0.5f, 1e-3);
  }
  // Only the layer changes here, so the wall is still 29.5 away, but the old layer's mask no
  // longer finds it.
  wall->SetLayer(1);
  f.engine.RunFrame();
  EXPECT_EQ(distance(1u << 2), -1.0f);
  EXPECT_NEAR(distance(1u << 1), 29.5f, 1e-3);
}

// The content's collision matrix: a trigger on a layer the body's layer does not meet
// sends nothing; one on a layer it meets sends as before.
TEST(PhysicsSystem, PairsOfLayersThatDoNotMeetSendNoMessages) {
  PhysicsFixture f;
  // The second argument names layers that do not meet: Player and Ground are kept apart, so the
  // floor on layer 1 stays silent while the coin on layer 6, Item, still sends its enter.
  f.engine.SetLayers(engine::physics::LayerTable(
      {"Default", "Ground", "Wall", "Ignore", "UI", "Player", "Item", "Trigger"},
      {{"Player", {"Ground"}}}));
  SceneObject* runner = f.MakeRunner();
  runner->SetLayer(5);
  // The collider is on the child, which has a layer of its own, so both are set.
  runner->GetChild(0)->SetLayer(5);
  f.MakeItem("coin", {0, 0, 0})->SetLayer(6);
  f.MakeItem("floor", {0, 0, 0})->SetLayer(1);
  f.engine.RunFrame();
  EXPECT_EQ(f.journal, (std::vector<std::string>{"runner enter coin"}));
}

}  // namespace
