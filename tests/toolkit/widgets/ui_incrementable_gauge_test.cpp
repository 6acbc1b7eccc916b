/*
 * Runs a fill gauge frame by frame on a headless engine and checks its level, its value and what
 * is drawn on the rect and the image. GaugeFixture wires the gauge to both, following x but not y.
 * The tests then set a level and a target and let frames pass, one at a time, for a given time, or
 * through RunToRest, which records the values around the first level change.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "toolkit/widgets/widget_fixture.h"

namespace {

using toolkit::UIIncrementableGauge;

struct GaugeFixture : fs_test::WidgetFixture {
  GaugeFixture() {
    engine::SceneObject* o = engine.CreateObject("Gauge");
    // Inactive while the components are added and their fields set, so that the activation at the
    // end finds the gauge fully wired.
    o->SetActive(false);
    rect = o->AddComponent<engine::ui::RectTransform>();
    rect->anchorMax = {0.3f, 0.7f};
    image = o->AddComponent<engine::ui::Image>();
    gauge = o->AddComponent<UIIncrementableGauge>();
    gauge->gaugeRect = rect;
    gauge->gaugeImage = image;
    gauge->x = true;
    gauge->imageMaxFillRatio = 0.5f;
    o->SetActive(true);
  }
  // Frames until the gauge rests at its target level and value (at most `limit`).
  struct Trace {
    float peakBeforeLevelUp = 0;
    float firstAfterLevelUp = -1;
  };
  // The peak counts only frames that leave the level unchanged and below 1; the first value after
  // a change is kept once, -1 meaning none yet. Running into the limit is no failure here, so
  // callers check the final level and value themselves.
  Trace RunToRest(int limit = 600) {
    Trace t;
    for (int i = 0; i < limit; ++i) {
      const int level = gauge->currentLevel;
      engine.RunFrame();
      if (gauge->currentLevel == level && level < 1)
        t.peakBeforeLevelUp = std::max(t.peakBeforeLevelUp, gauge->CurrentValue());
      if (gauge->currentLevel != level && t.firstAfterLevelUp < 0)
        t.firstAfterLevelUp = gauge->CurrentValue();
      if (gauge->currentLevel == gauge->targetLevel && gauge->CurrentValue() == gauge->targetValue)
        break;
    }
    return t;
  }
  engine::ui::RectTransform* rect = nullptr;
  engine::ui::Image* image = nullptr;
  UIIncrementableGauge* gauge = nullptr;
};

TEST(UIIncrementableGauge, QuickResetDrawsAtOnceOnTheChosenAxes) {
  GaugeFixture f;
  EXPECT_EQ(f.rect->anchorMax.x, 0.0f);  // drawn empty when created
  f.gauge->QuickResetToLevel(2, 0.5f, false);
  EXPECT_EQ(f.gauge->currentLevel, 2);
  EXPECT_EQ(f.gauge->CurrentValue(), 0.5f);
  EXPECT_EQ(f.rect->anchorMax.x, 0.5f);
  EXPECT_EQ(f.rect->anchorMax.y, 0.7f);  // not a followed axis
  // The value 0.5 times the imageMaxFillRatio of 0.5.
  EXPECT_EQ(f.image->fillAmount, 0.25f);
  f.gauge->QuickResetToLevel(2, 1.5f, true);
  EXPECT_EQ(f.rect->anchorMax.x, 1.0f);  // drawn clamped
}

TEST(UIIncrementableGauge, SmoothLevelUpFillsWrapsThenRises) {
  GaugeFixture f;
  f.gauge->smoothLevelUp = true;
  // At 60 frames a second this is a step of 2/60, about 0.033, so the peak before the wrap must be
  // above 0.967.
  f.gauge->levelincSpeed = 2;
  f.gauge->QuickResetToLevel(0, 0.5f, false);
  f.gauge->SetTargetValue(0.2f, 1);
  const auto trace = f.RunToRest();
  // The frame that reaches 1 wraps at once: the last value seen is one step short of it.
  EXPECT_GT(trace.peakBeforeLevelUp, 1.0f - 2.0f / 60.0f);
  EXPECT_EQ(trace.firstAfterLevelUp, 0.0f);
  EXPECT_EQ(f.gauge->currentLevel, 1);
  EXPECT_FLOAT_EQ(f.gauge->CurrentValue(), 0.2f);
}

TEST(UIIncrementableGauge, LevelChangesJumpWithoutSmoothing) {
  GaugeFixture f;
  f.gauge->QuickResetToLevel(3, 0.5f, false);
  // The value is at its target after one frame, while the level still goes one step a frame: 3, 2,
  // 1.
  f.gauge->SetTargetValue(0.8f, 1);
  f.engine.RunFrame();
  EXPECT_EQ(f.gauge->currentLevel, 2);
  EXPECT_EQ(f.gauge->CurrentValue(), 0.8f);
  f.engine.RunFrame();
  EXPECT_EQ(f.gauge->currentLevel, 1);
}

TEST(UIIncrementableGauge, FillsAndDrainsAtTheirSpeedsOnTheGameClock) {
  GaugeFixture f;
  f.gauge->incSpeed = 0.6f;
  f.gauge->decSpeed = 6.0f;
  f.gauge->SetTargetValue(0.5f, 0);
  // 0.6 a second for half a second gives 0.3; another half second would give 0.6, past the target
  // of 0.5.
  f.RunFor(0.5);
  EXPECT_NEAR(f.gauge->CurrentValue(), 0.3f, 0.02f);
  f.engine.time().SetTimeScale(0);
  // RunFor counts unscaled time, so it still ends with the time scale at 0.
  f.RunFor(0.5);
  EXPECT_NEAR(f.gauge->CurrentValue(), 0.3f, 0.02f);  // paused
  f.engine.time().SetTimeScale(1);
  f.RunFor(0.5);
  EXPECT_EQ(f.gauge->CurrentValue(), 0.5f);  // never passes the target
  // A target below zero is clamped to 0. At 6 a second the drain from 0.5 takes about 0.083 s,
  // within the 0.1 s run below.
  f.gauge->SetTargetValue(-1.0f, 0);
  EXPECT_EQ(f.gauge->targetValue, 0.0f);
  f.RunFor(0.1);
  EXPECT_EQ(f.gauge->CurrentValue(), 0.0f);
}

}  // namespace
