#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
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
    icon->SetActive(false);
    rect = icon->AddComponent<engine::ui::RectTransform>();
    move = icon->AddComponent<UIMoveToTarget>();
    move->target = goal;
    move->initialDelay = 0.25f;
    move->animDuration = 0.5f;
    // y covers the whole way in the first half of the time.
    move->yCurve = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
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
  f.RunFor(0.1);
  f.move->StartMove();  // ignored: already flying
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 1);
  f.move->StartMove();
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 2);
  f.icon->SetActive(false);
  f.icon->SetActive(true);
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 3);
}

TEST(UIMoveToTarget, AnIconFromNoPoolIsDestroyedAtTheEnd) {
  FlightFixture f;
  f.move->destroyOnEnd = true;
  engine::Ref<engine::SceneObject> icon = f.icon;
  f.icon->SetActive(true);
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 1);
  EXPECT_TRUE(icon.empty());
}

TEST(UIMoveToTarget, WithoutATargetItWarnsAndStops) {
  FlightFixture f;
  f.move->target = {};
  f.icon->SetActive(true);
  f.RunFor(1.0);
  EXPECT_EQ(f.done, 0);
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Warning,
                            "UIMoveToTarget needs its RectTransform and a target"),
            1);
}

}  // namespace
