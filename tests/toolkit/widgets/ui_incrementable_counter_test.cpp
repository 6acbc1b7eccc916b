/*
 * Drives a counter that moves its displayed number to a new target over time. Init shows a value
 * at once, whereas SetTargetValue notes the time of the change, waits out the delay and then
 * counts for the set duration, so tests call Init first and run frames after each change. The
 * number goes through a plain or localized format into the text wrapper. A rise or fall also sets
 * a trigger on an optional animator.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/asset_database.h"
#include "engine/register_engine_types.h"
#include "engine/render_scene/graphics_components.h"
#include "support/locale_fixture.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/widget_fixture.h"

namespace {

using toolkit::UIIncrementableCounter;

// With a delay of 0.5 s and a duration of 1 s, a change begins to show after 0.5 s and is complete
// after 1.5 s.
struct CounterFixture : fs_test::WidgetFixture {
  CounterFixture() {
    engine::SceneObject* o = engine.CreateObject("Coins");
    mesh = o->AddComponent<engine::TextMesh>();
    counter = o->AddComponent<UIIncrementableCounter>();
    counter->text = o->AddComponent<toolkit::TextWrapper>();
    counter->delay = 0.5f;
    counter->incDuration = 1.0f;
    engine.RunFrame();
  }
  engine::TextMesh* mesh = nullptr;
  UIIncrementableCounter* counter = nullptr;
};

TEST(UIIncrementableCounter, WaitsThenCountsThroughToTheTarget) {
  CounterFixture f;
  f.counter->Init(0);
  EXPECT_EQ(f.mesh->text, "0");
  f.counter->SetTargetValue(100);
  // Just short of the 0.5 s delay, so the number must not have moved yet.
  f.RunFor(0.49);
  EXPECT_EQ(f.counter->currentValue(), 0);
  f.RunFor(0.51);  // one second after the change
  // One second after the change, half a second of the one-second count has passed: 0 + 100 * 0.5 =
  // 50.
  EXPECT_NEAR(static_cast<double>(f.counter->currentValue()), 50.0, 1.0);
  EXPECT_EQ(f.mesh->text, std::to_string(f.counter->currentValue()));
  f.RunFor(0.5);
  EXPECT_EQ(f.counter->currentValue(), 100);
  EXPECT_EQ(f.mesh->text, "100");
}

TEST(UIIncrementableCounter, CountsDownAndKeepsCountingWhilePaused) {
  CounterFixture f;
  f.counter->Init(300);
  // Stops game time, so the count can finish only if it runs on unscaled time.
  f.engine.time().SetTimeScale(0);
  f.counter->SetTargetValue(-100);
  f.RunFor(1.0);
  // Halfway from 300 to -100 is 300 - 400 * 0.5 = 100. One frame moves the number by about 400 /
  // 60 = 6.7, which the tolerance of 8 allows for.
  EXPECT_NEAR(static_cast<double>(f.counter->currentValue()), 100.0, 8.0);
  f.RunFor(0.6);
  EXPECT_EQ(f.mesh->text, "-100");
}

TEST(UIIncrementableCounter, TheSameTargetAgainDoesNotRestart) {
  CounterFixture f;
  f.counter->Init(0);
  f.counter->SetTargetValue(100);
  f.RunFor(1.0);
  const float changed = f.counter->lastTargetChangeTime;
  // A restart here would delay the end to 2.5 s. The count is instead complete 1.6 s after the
  // first call, and the recorded change time is unmoved.
  f.counter->SetTargetValue(100);
  EXPECT_EQ(f.counter->lastTargetChangeTime, changed);
  f.RunFor(0.6);
  EXPECT_EQ(f.counter->currentValue(), 100);
}

TEST(UIIncrementableCounter, FormatsPlainAndLocalizedTexts) {
  CounterFixture f;
  f.counter->strFormat = "x{0}";
  // Init writes the text even when the value is the same, which is how the changed format takes
  // effect in the second call below.
  f.counter->Init(7);
  EXPECT_EQ(f.mesh->text, "x7");
  f.counter->strFormat = "{1}";  // not a format for one number: shown as written
  f.counter->Init(7);
  EXPECT_EQ(f.mesh->text, "{1}");
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Warning,
                            "Locale key {1} does not match the required format"),
            1);
  f.counter->localized = true;
  // Once `localized` is set, this string is a key to look up and no longer the format itself.
  f.counter->strFormat = "level_label";
  f.counter->Init(3);
  EXPECT_EQ(f.mesh->text, "#####");  // no manager in this engine
}

TEST(UIIncrementableCounter, LocalizedFormatComesFromTheCurrentLocaleAndFollowsIt) {
  fs_test::LocaleFixture f;
  toolkit::LocalizationManager* manager =
      f.Manager(f.List({fs_test::MakeLocale(engine::SystemLanguage::German, "de",
                                            {{"level_label", "Level {0}"}}),
                        fs_test::MakeLocale(engine::SystemLanguage::Turkish, "tr",
                                            {{"level_label", "Seviye {0}"}})}),
                engine::SystemLanguage::German);
  engine::SceneObject* o = f.engine.CreateObject("Level");
  auto* mesh = o->AddComponent<engine::TextMesh>();
  auto* counter = o->AddComponent<UIIncrementableCounter>();
  counter->text = o->AddComponent<toolkit::TextWrapper>();
  counter->localized = true;
  counter->strFormat = "level_label";
  counter->Init(12);
  EXPECT_EQ(mesh->text, "Level 12");
  f.engine.RunFrame();
  // No frame runs between the switch and the check, so the counter rewrites its text as soon as
  // the language changes, with its value left alone.
  manager->SetLanguage(engine::SystemLanguage::Turkish);
  EXPECT_EQ(mesh->text, "Seviye 12");
  EXPECT_EQ(counter->currentValue(), 12);
}

TEST(UIIncrementableCounter, RisesAndFallsFireTheirTriggers) {
  CounterFixture f;
  engine::AssetDatabase assets(f.engine);
  engine::RegisterEngineTypes(f.engine, assets);
  // LoadFolder returns the problems it met, and each one fails the test, so a broken fixture is
  // not mistaken for a missing trigger.
  for (const auto& e : assets.LoadFolder(std::string(FS_FIXTURES_DIR) + "/widgets"))
    ADD_FAILURE() << e.ToString();
  auto* animator = f.engine.CreateObject("Pulse")->AddComponent<engine::Animator>();
  animator->controller.Assign(assets.FindEntry("counter"));
  f.counter->animator = animator;
  f.counter->Init(10);
  f.counter->SetTargetValue(20);
  EXPECT_TRUE(animator->GetBool("Increment"));
  EXPECT_FALSE(animator->GetBool("Decrement"));
  // No frame has run since the rise, so Increment is cleared by the counter itself and not used up
  // by the animator. The two triggers are thus not left set together.
  f.counter->SetTargetValue(5);
  EXPECT_FALSE(animator->GetBool("Increment"));
  EXPECT_TRUE(animator->GetBool("Decrement"));
  // Cleared by hand, so that a trigger fired by the next call would be visible.
  animator->ResetTrigger("Decrement");
  f.counter->SetTargetValue(5);  // the same target: no trigger
  EXPECT_FALSE(animator->GetBool("Decrement"));
  animator->object().SetActive(false);
  // The target still changes to 50 although the animator is skipped, and no warning is logged.
  f.counter->SetTargetValue(50);  // an inactive animator is left alone
  EXPECT_EQ(f.counter->targetValue, 50);
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Warning), 0);
  // `assets` is declared after the fixture and so is destroyed before it. Without this early
  // shutdown the animator would outlive the controller it was assigned.
  f.engine.Shutdown();  // the animator goes before its controller
}

}  // namespace
