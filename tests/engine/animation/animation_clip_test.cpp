// Clips built in code: interpolation modes, event windows, and the conditions a
// controller's transitions test.

#include <gtest/gtest.h>

#include "engine/animation/animatable_properties.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"

namespace engine {
namespace {

// The object's own properties (what every engine starts with); clips keep pointing at
// them, so they live as long as the tests.
const AnimatableProperties& ObjectProperties() {
  static const AnimatableProperties properties;
  return properties;
}

// Keys one channel only, x through 0, 10 and 4 at times 0, 1 and 2, with the tangents of each key
// at zero. The mode is a string on the track, not on the curve, so Prepare has to run before a
// test evaluates x directly.
AnimationClip ClipWithKeys(const std::string& interpolation) {
  AnimationClip clip;
  AnimationTrack& t = clip.tracks.emplace_back();
  t.property = "localPosition";
  t.interpolation = interpolation;
  t.x = AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 10, 0, 0}, Keyframe{2, 4, 0, 0}});
  EXPECT_TRUE(clip.Prepare(ObjectProperties()).empty());
  return clip;
}

TEST(AnimationClipInterpolation, ModesShapeTheSegmentsBetweenKeys) {
  struct Case {
    const char* mode;
    float at0_5;
    float at1_5;
  };
  // The halfway values follow from the keys: linear gives (0 + 10) / 2 = 5 and (10 + 4) / 2 = 7,
  // while step holds the key on the left, 0 and then 10.
  const Case cases[] = {
      {"linear", 5, 7},
      {"step", 0, 10},
      {"authored", 5, 7},  // zero tangents ease in and out: the middle is still halfway
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const AnimationClip clip = ClipWithKeys(c.mode);
    const AnimationCurve& x = clip.tracks[0].x;
    EXPECT_NEAR(x.Evaluate(0.5f), c.at0_5, 1e-4);
    EXPECT_NEAR(x.Evaluate(1.5f), c.at1_5, 1e-4);
    // On the last key itself step has moved on as well: 4, not the held 10. The clip sets no
    // length, so its duration is the time of the last key.
    EXPECT_FLOAT_EQ(x.Evaluate(2), 4);
    EXPECT_FLOAT_EQ(clip.duration(), 2);
  }
  // Only linear keeps the slope constant inside a segment.
  EXPECT_NEAR(ClipWithKeys("linear").tracks[0].x.Evaluate(0.25f), 2.5f, 1e-4);
  // Zero tangents make the segment follow 3t^2 - 2t^3: at t = 0.25 that is about 0.156, so x is
  // near 1.56 where linear gives 2.5.
  EXPECT_LT(ClipWithKeys("authored").tracks[0].x.Evaluate(0.25f), 2.0f);
}

// Channel curves are pointers to members, applied here to the copy's own track. A plain pointer to
// a curve would still lead into the original after a copy, and the -50 written there would show up
// here.
TEST(AnimationClipInterpolation, ACopiedClipEvaluatesItsOwnCurves) {
  AnimationClip original = ClipWithKeys("linear");
  AnimationClip copy = original;
  original.tracks[0].x.keys[1].value = -50;
  const AnimationTrack& t = copy.tracks[0];
  ASSERT_TRUE(t.channelCurves[0]);
  EXPECT_NEAR((t.*t.channelCurves[0]).Evaluate(1), 10, 1e-5);
}

// Returns the names in the order CollectEvents delivers them, so the tests check order as well as
// content.
std::vector<std::string> EventsBetween(const AnimationClip& clip, double from, double to,
                                       bool looping) {
  std::vector<const ClipEvent*> out;
  clip.CollectEvents(from, to, looping, out);
  std::vector<std::string> calls;
  for (const ClipEvent* e : out)
    calls.push_back(e->call);
  return calls;
}

TEST(AnimationClipEvents, FireOncePerPassOfTheirTime) {
  AnimationClip clip;
  clip.length = 1;
  // Listed out of time order on purpose; the looping case below still expects them by time.
  clip.events = {ClipEvent{.time = 0.5f, .call = "Mid"}, ClipEvent{.time = 0, .call = "Start"},
                 ClipEvent{.time = 1, .call = "End"}};
  ASSERT_TRUE(clip.Prepare(ObjectProperties()).empty());
  using Calls = std::vector<std::string>;
  // The start of the window is excluded, so an event at time 0 is reached only from a time below
  // 0.
  EXPECT_EQ(EventsBetween(clip, -1, 0, false), (Calls{"Start"}));  // entering the state
  EXPECT_EQ(EventsBetween(clip, 0, 0.5, false), (Calls{"Mid"}));   // (from, to]
  EXPECT_EQ(EventsBetween(clip, 0.5, 0.9, false), Calls{});
  EXPECT_EQ(EventsBetween(clip, 0.9, 3, false), (Calls{"End"}));  // a clip that does not loop
  // The second pass begins at 1, so End and Start both fall there, and Mid follows at 1.5, inside
  // the window that ends at 1.6.
  EXPECT_EQ(EventsBetween(clip, 0.9, 1.6, true), (Calls{"End", "Start", "Mid"}));
  // The rest of the first pass gives End alone, and three whole passes give three events each: 1 +
  // 3 * 3 = 10.
  EXPECT_EQ(EventsBetween(clip, 0.6, 100, true).size(), 10U);  // at most four loops a call
  EXPECT_EQ(EventsBetween(clip, 0.5, 0.5, true), Calls{});
}

// A controller built in code with one parameter of each type.
AnimatorController FourParameters() {
  // The tests index values by this order: Speed 0, Lane 1, Open 2, Hit 3. Add new parameters at
  // the end.
  AnimatorController c;
  c.parameters = {{"Speed", "float"}, {"Lane", "int"}, {"Open", "bool"}, {"Hit", "trigger"}};
  c.layers.emplace_back().states.emplace_back().name = "A";
  EXPECT_TRUE(c.Prepare().empty());
  return c;
}

// The condition stands outside the controller, so its parameter index is looked up here by hand.
// An unknown name is passed on too, and the tests expect such a condition not to hold.
AnimatorCondition Condition(const AnimatorController& c, const char* parameter, ConditionMode mode,
                            float threshold = 0) {
  AnimatorCondition condition;
  condition.parameter = parameter;
  condition.parameterIndex = c.FindParameter(parameter);
  condition.mode = mode;
  condition.threshold = threshold;
  return condition;
}

TEST(AnimatorConditions, CompareEachParameterTypeAsAuthored) {
  const AnimatorController c = FourParameters();
  AnimatorParameters values;
  values.Reset(c);
  values[0].number = 0.5f;
  values[1].integer = 2;
  values[2].flag = true;
  struct Case {
    const char* parameter;
    ConditionMode mode;
    float threshold;
    bool holds;
  };
  // Greater and Less are strict: 0.5 against 0.5 fails both. An int is compared with the threshold
  // unrounded, so 2 is greater than 1.5. Hit was never set, so its condition fails.
  const Case cases[] = {
      {"Speed", ConditionMode::Greater, 0.4f, true}, {"Speed", ConditionMode::Greater, 0.5f, false},
      {"Speed", ConditionMode::Less, 0.6f, true},    {"Speed", ConditionMode::Less, 0.5f, false},
      {"Lane", ConditionMode::Greater, 1.5f, true},  {"Lane", ConditionMode::Less, 2, false},
      {"Lane", ConditionMode::Equals, 2, true},      {"Lane", ConditionMode::Equals, 3, false},
      {"Lane", ConditionMode::NotEquals, 3, true},   {"Lane", ConditionMode::NotEquals, 2, false},
      {"Open", ConditionMode::True, 0, true},        {"Open", ConditionMode::False, 0, false},
      {"Hit", ConditionMode::Trigger, 0, false},     {"Missing", ConditionMode::True, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.parameter) + " " + std::to_string(static_cast<int>(k.mode)) + " " +
                 std::to_string(k.threshold));
    EXPECT_EQ(values.Holds(Condition(c, k.parameter, k.mode, k.threshold)), k.holds);
  }
}

TEST(AnimatorConditions, FiringConsumesOnlyTheTriggersItTested) {
  AnimatorController c = FourParameters();
  // The new parameter gets index 4. The controller is prepared again after the change, and only
  // then does Reset take its layout from it.
  c.parameters.push_back({"Other", "trigger"});
  ASSERT_TRUE(c.Prepare().empty());
  AnimatorParameters values;
  values.Reset(c);
  values[2].flag = true;
  values[3].flag = true;
  values[4].flag = true;
  const std::vector<AnimatorCondition> fired = {Condition(c, "Hit", ConditionMode::Trigger),
                                                Condition(c, "Open", ConditionMode::True)};
  ASSERT_TRUE(values.AllHold(fired));
  values.ConsumeTriggers(fired);
  EXPECT_FALSE(values[3].flag);
  EXPECT_TRUE(values[2].flag);  // bools are not consumed
  EXPECT_TRUE(values[4].flag);
  // Open still holds, so it is the consumed Hit that fails the list: one set trigger lets a
  // transition fire once.
  EXPECT_FALSE(values.AllHold(fired));
}

}  // namespace
}  // namespace engine
