// The victory's multiplier gauge: the swing, the value under the cursor and the
// truncated multiplier the offer credits.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_gauge_multiply.h"
#include "ui/ui_value_for_gauge_multiply.h"

namespace {

struct Gauge {
  Gauge() {
    engine.log().SetStderrEnabled(false);
    engine::SceneObject* o = engine.CreateObject("Offer");
    o->SetActive(false);
    cursor = engine.CreateObject("Cursor", o);
    gauge = o->AddComponent<game::UIGaugeMultiply>();
    gauge->cursor = cursor;
    // The multiplier is the phase itself, scaled: 0 → 10 over a sweep.
    gauge->valueMultiplyWithTime = engine::AnimationCurve::Linear(0, 0, 1, 10);
    gauge->moveDelta = {100, 0, 0};
    gauge->moveDuration = 1;
    offer = o->AddComponent<game::UIValueForGaugeMultiply>();
    offer->gaugeMultiply = gauge;
    o->SetActive(true);
  }
  // Whole seconds of physics steps (60 a second).
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
      engine.RunFrame();
  }
  engine::Engine engine;
  engine::SceneObject* cursor = nullptr;
  game::UIGaugeMultiply* gauge = nullptr;
  game::UIValueForGaugeMultiply* offer = nullptr;
};

TEST(MultiplierGauge, TheCursorSweepsThereAndBackAndReadsTheCurveAtItsPhase) {
  struct Case {
    float at;          // seconds after the start
    float x;           // cursor position
    float multiplier;  // value under it
  };
  const Case cases[] = {
      {0.25f, 25, 2.5f}, {0.5f, 50, 5}, {1.0f, 100, 10}, {1.5f, 50, 5}, {2.25f, 25, 2.5f}};
  Gauge g;
  g.offer->Setup(7);
  g.offer->StartGauge();
  float now = 0;
  for (const Case& c : cases) {
    g.Run(c.at - now);
    now = c.at;
    EXPECT_NEAR(g.cursor->transform().localPosition().x, c.x, 2.0f) << c.at;
    EXPECT_NEAR(g.gauge->MultiplierValue(), c.multiplier, 0.2f) << c.at;
  }
}

TEST(MultiplierGauge, TheOfferCreditsTheMoneyTimesTheTruncatedMultiplier) {
  Gauge g;
  g.gauge->valueMultiplyWithTime = engine::AnimationCurve::Constant(0, 1, 3.9f);
  g.offer->Setup(40);
  g.offer->StartGauge();
  g.Run(0.1f);
  EXPECT_EQ(g.offer->CurrentMultiplier(), 3);
  EXPECT_EQ(g.offer->GetCurrentValue(), 120);
}

TEST(MultiplierGauge, AStoppedGaugeHoldsStillAndSetupWhileSwingingIsIgnored) {
  Gauge g;
  g.offer->Setup(1);
  g.offer->StartGauge();
  g.Run(0.3f);
  g.offer->Setup(1);  // ignored while it swings: the ends stay where they were taken
  g.Run(0.2f);
  EXPECT_NEAR(g.cursor->transform().localPosition().x, 50, 2.0f);
  int stops = 0;
  g.offer->OnStop.Add([&](game::UIValueForGaugeMultiply*) { ++stops; });
  g.offer->ButtonTapped();
  const float value = g.gauge->MultiplierValue();
  g.Run(0.3f);
  EXPECT_EQ(g.gauge->MultiplierValue(), value);
  EXPECT_EQ(stops, 0);  // the stop lingers on screen first
  g.Run(0.2f);
  EXPECT_EQ(stops, 1);
  g.offer->Setup(1);  // at rest: the next sweep starts from the rest pose again
  EXPECT_EQ(g.cursor->transform().localPosition().x, 0);
  g.offer->StartGauge();
  g.Run(1.0f);
  EXPECT_NEAR(g.cursor->transform().localPosition().x, 100, 2.0f);
}

}  // namespace
