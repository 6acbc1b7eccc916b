/*
 * Flies an icon to a target's place along a curve for each axis and checks the timing, the done
 * event and what becomes of the icon afterwards. FlightFixture puts icon and target under one
 * panel; activating the icon starts the move, which waits for initialDelay and then takes
 * animDuration. The later tests cover the other endings: an icon with no pool is destroyed, a
 * pooled one goes back and can fly again, and one without a target only logs a warning.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"
#include "toolkit/widgets/ui_move_to_target.h"
#include "toolkit/widgets/widget_fixture.h"

namespace {

using toolkit::UIMoveToTarget;

struct FlightFixture : fs_test::WidgetFixture {
  FlightFixture() {
    engine::SceneObject* panel = engine.CreateObject("Panel");
    engine::SceneObject* counter = engine.CreateObject("Counter", panel);
    goal = counter->AddComponent<engine::ui::RectTransform>();
    counter->transform().SetLocalPosition({100, 200, 0});
    icon = engine.CreateObject("Icon", panel);
    // Activation starts the flight, so the icon stays off until a test has placed it and changed
    // the settings it needs.
    icon->SetActive(false);
    rect = icon->AddComponent<engine::ui::RectTransform>();
    move = icon->AddComponent<UIMoveToTarget>();
    move->target = goal;
    move->initialDelay = 0.25f;
    move->animDuration = 0.5f;
    // y covers the whole way in the first half of the time.
    move->yCurve = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
    // The listener holds a pointer to this fixture, which therefore must not be copied or moved
    // once built.
    move->onMoveDone.Add([this] { ++done; });
  }
  engine::ui::RectTransform* goal = nullptr;
  engine::SceneObject* icon = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  UIMoveToTarget* move = nullptr;
  int done = 0;
};

TEST(UIMoveToTarget, FliesAlongItsCurvesAfterTheDelay) {
  FlightFixture f;
  f.rect->anchoredPosition = {-50, 0};
  f.icon->SetActive(true);
  f.RunFor(0.2);
  EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(-50, 0));  // still waiting
  f.RunFor(0.3);                                           // the delay and half the flight
  // At 0.5 s the delay of 0.25 s is over and 0.25 s of the 0.5 s flight have passed. So x is at
  // -50 + 0.5 * 150 = 25, while the y curve has just reached its last key.
  EXPECT_NEAR(f.rect->anchoredPosition.x, 25.0f, 4.0f);    // half way along x
  EXPECT_NEAR(f.rect->anchoredPosition.y, 200.0f, 1e-3f);  // all the way along y
  EXPECT_EQ(f.done, 0);
  f.RunFor(0.3);
  EXPECT_EQ(f.rect->anchoredPosition, glm::vec2(100, 200));
  EXPECT_EQ(f.done, 1);
  EXPECT_FALSE(f.move->moving());
}

TEST(UIMoveToTarget, OneMoveAtATimeAndAgainOnEachActivation) {
  FlightFixture f;
  f.icon->SetActive(true);
  // Still within the delay of 0.25 s: a move that is only waiting already counts as running.
  f.RunFor(0.1);
  f.move->StartMove();  // ignored: already flying
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 1);
  f.move->StartMove();
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 2);
  // Once the last move is done, turning the icon off and on starts the next one without a call to
  // StartMove.
  f.icon->SetActive(false);
  f.icon->SetActive(true);
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 3);
}

TEST(UIMoveToTarget, AnIconFromNoPoolIsDestroyedAtTheEnd) {
  FlightFixture f;
  f.move->destroyOnEnd = true;
  // Taken before the flight, because the fixture's raw pointers cannot tell that the object is
  // gone. The reference turns empty; f.icon, f.rect and f.move must not be used after the run.
  engine::Ref<engine::SceneObject> icon = f.icon;
  f.icon->SetActive(true);
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 1);
  EXPECT_TRUE(icon.empty());
}

TEST(UIMoveToTarget, APooledIconGoesBackToItsPoolAndFliesAgainWhenReused) {
  fs_test::WidgetFixture f;
  auto& registry = f.engine.registry();
  registry.Register<toolkit::PooledObject>("PooledObject");
  registry.Register<toolkit::PoolsManager>("PoolsManager");
  registry.Register<engine::ui::RectTransform>("RectTransform");
  registry.Register<UIMoveToTarget>("UIMoveToTarget");
  auto* pools = f.engine.CreateObject("Pools")->AddComponent<toolkit::PoolsManager>();
  engine::SceneObject* panel = f.engine.CreateObject("Panel");
  engine::SceneObject* counter = f.engine.CreateObject("Counter", panel);
  auto* goal = counter->AddComponent<engine::ui::RectTransform>();
  counter->transform().SetLocalPosition({100, 200, 0});
  engine::SceneObject* prefab = f.engine.CreateTemplateObject("Coin");
  prefab->AddComponent<toolkit::PooledObject>();
  prefab->AddComponent<engine::ui::RectTransform>();
  auto* flight = prefab->AddComponent<UIMoveToTarget>();
  flight->target = goal;
  flight->animDuration = 0.3f;
  flight->destroyOnEnd = true;

  int arrivals = 0;
  // Takes a coin and puts it 400 units left of the goal and 600 below it. New and reused coins are
  // placed the same way, so the second flight does not depend on where the first one ended.
  auto take = [&] {
    engine::SceneObject* coin = toolkit::PoolsManager::InstantiateObject(
        *prefab, &panel->transform(), {}, glm::quat(1, 0, 0, 0), true);
    coin->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {-300, -400};
    return coin;
  };
  engine::SceneObject* first = take();
  first->GetComponent<UIMoveToTarget>()->onMoveDone.Add([&arrivals] { ++arrivals; });
  f.RunFor(0.5);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(first->activeSelf());  // back in the pool, not destroyed
  // One prefab means one pool, so the first entry is the coin's. It is held by reference, so the
  // size check at the end sees the pool after the second flight.
  const toolkit::PoolsManager::Pool& pool = pools->pools().begin()->second;
  EXPECT_EQ(pool.freeObjects.size(), 1u);
  EXPECT_TRUE(pool.usedObjets.empty());

  engine::SceneObject* again = take();
  EXPECT_EQ(again, first);
  // Shorter than the 0.3 s a flight takes, so the coin must still be on its way.
  f.RunFor(0.1);
  EXPECT_NE(again->GetComponent<engine::ui::RectTransform>()->anchoredPosition,
            glm::vec2(100, 200));  // a new flight from where it was put
  f.RunFor(0.4);
  EXPECT_EQ(arrivals, 2);  // the listener stayed with the pooled icon
  EXPECT_EQ(pool.freeObjects.size(), 1u);
}

TEST(UIMoveToTarget, WithoutATargetItWarnsAndStops) {
  FlightFixture f;
  // Cleared before activation, since that is what starts the move. The count of 1 after a whole
  // second shows that the warning does not repeat each frame.
  f.move->target = {};
  f.icon->SetActive(true);
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 0);
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Warning,
                            "UIMoveToTarget needs its RectTransform and a target"),
            1);
}

}  // namespace
