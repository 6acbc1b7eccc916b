// The Animator component: parameters by name, activation, clocks, clip events, layers,
// bindings and the order the system updates animators in.

#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "engine/core/math.h"

namespace fs_test {
namespace {

using engine::Animator;
using engine::LogLevel;

// Holds one parameter of each type, and Jump is the only one without a default. Idle poses x at 0
// and Jumping at 10, so the object's local x tells which state wrote the pose. Jumping has no
// transitions: a Jump set while it plays stays pending, and a test leaves that state only by
// restarting the animator.
constexpr const char* kParameters = R"({"type": "AnimatorController",
  "parameters": [{"name": "Speed", "type": "float", "default": 1.5},
                 {"name": "Lane", "type": "int", "default": 2},
                 {"name": "Open", "type": "bool", "default": true},
                 {"name": "Jump", "type": "trigger"}],
  "layers": [{"states": [
    {"name": "Idle", "clip": "@clips/zero", "transitions": [
      {"to": "Jumping", "conditions": [{"parameter": "Jump", "mode": "trigger"}]}]},
    {"name": "Jumping", "clip": "@clips/ten"}]}]})";

// Content is written before LoadClean, because the controller refers to its clips by "@" path. No
// frame is run here, so a test that needs the default state entered by an update has to call
// Frames(1) itself.
struct ParameterFixture : AnimatorFixture {
  ParameterFixture() {
    Write("clips/zero", HoldX(0));
    Write("clips/ten", HoldX(10));
    Write("controllers/params", kParameters);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(LoadClean());
    animator = Spawn("controllers/params");
  }
  Animator* animator = nullptr;
};

// Runs no frame at all: defaults must be readable straight after Spawn, and each setter must show
// in its getter at once, without waiting for an update.
TEST(AnimatorParameters, AreListedInDeclaredOrderWithTheirDefaults) {
  ParameterFixture f;
  std::vector<std::string> names;
  for (const auto& p : f.animator->parameters())
    names.push_back(p.name + ":" + p.typeName);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Speed:float", "Lane:int", "Open:bool", "Jump:trigger"}));
  EXPECT_TRUE(f.animator->HasParameter("Lane"));
  // Names are matched with case, and asking about an unknown one is not a mistake: the zero
  // warning count at the end covers this call too.
  EXPECT_FALSE(f.animator->HasParameter("lane"));
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(f.animator->GetInt("Lane"), 2);
  EXPECT_TRUE(f.animator->GetBool("Open"));
  // A trigger is read through GetBool and stays false until it is set.
  EXPECT_FALSE(f.animator->GetBool("Jump"));

  f.animator->SetFloat("Speed", 3);
  f.animator->SetInt("Lane", -1);
  f.animator->SetBool("Open", false);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 3);
  EXPECT_EQ(f.animator->GetInt("Lane"), -1);
  EXPECT_FALSE(f.animator->GetBool("Open"));
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Warning), 0);
}

// The misspelt name goes through three setters and one getter, on two animators that share a
// controller, and must still give a single warning. The warning is therefore tied to the
// controller and the name, not to the animator or the kind of call.
TEST(AnimatorParameters, AnUndeclaredNameWarnsOncePerControllerAndDoesNothing) {
  ParameterFixture f;
  Animator* other = f.Spawn("controllers/params", "Other");
  f.animator->SetFloat("Sped", 2);
  f.animator->SetBool("Sped", true);
  other->SetTrigger("Sped");
  // Reading an unknown float gives 0 and adds no second warning.
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Sped"), 0);
  EXPECT_EQ(f.capture.Count(LogLevel::Warning,
                            "Animator parameter 'Sped' does not exist in controller "
                            "'controllers/params'"),
            1);
  // The total is checked as well as the exact text, so an extra warning with other wording would
  // also fail the test.
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Warning), 1);

  // The wrong type is refused the same way, and leaves the value alone.
  f.animator->SetFloat("Lane", 7);
  // Repeated with another value to show that the type warning is also given once. Both 7 and 8
  // differ from the default 2, so a converted write would be seen in GetInt.
  f.animator->SetFloat("Lane", 8);
  EXPECT_EQ(f.animator->GetInt("Lane"), 2);
  EXPECT_EQ(f.capture.Count(LogLevel::Warning,
                            "Animator parameter 'Lane' is an int, not a float, in controller "
                            "'controllers/params'"),
            1);
}

// Reactivation resets parameters and state, so a stored call could be hidden by that reset. This
// is why Speed is read once while the object is still inactive and again after it comes back.
TEST(AnimatorActivation, CallsWhileInactiveAreDropped) {
  ParameterFixture f;
  f.Frames(1);
  f.animator->object().SetActive(false);
  f.animator->SetFloat("Speed", 9);
  f.animator->SetTrigger("Jump");
  f.animator->Play("Jumping");
  // Reading still works while inactive; 1.5 here proves that the write of 9 was dropped rather
  // than kept and reset later.
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 1.5f);
  f.animator->object().SetActive(true);
  // Two frames, so that a Jump or Play that had been kept would have an update after Idle is
  // entered in which to take effect.
  f.Frames(2);
  EXPECT_TRUE(f.animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 1.5f);
  // Calls on an inactive animator are dropped silently, unlike calls with a wrong name.
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Warning), 0);
}

TEST(AnimatorActivation, ReactivationRestartsInTheDefaultStateWithDefaults) {
  ParameterFixture f;
  f.Frames(1);
  // Both ways of switching off must restart the animator alike. The second pass reuses the same
  // animator, which works because the first pass ends in Idle with the defaults restored.
  for (bool byComponent : {false, true}) {
    SCOPED_TRACE(byComponent ? "component disabled" : "object deactivated");
    f.animator->SetTrigger("Jump");
    // The first of these frames takes the transition and the rest move time on, so a restart that
    // kept the old time would show.
    f.Frames(10);
    ASSERT_TRUE(f.animator->IsInState("Jumping"));
    // Jumping has no transition that uses Jump, so this one stays pending. If the restart did not
    // clear it, Idle would leave for Jumping in the frame run below.
    f.animator->SetTrigger("Jump");
    f.animator->SetFloat("Speed", 4);
    if (byComponent) {
      f.animator->SetEnabled(false);
      f.animator->SetEnabled(true);
    } else {
      f.animator->object().SetActive(false);
      f.animator->object().SetActive(true);
    }
    // Checked before any frame: the reset is already visible when the reactivating call returns.
    EXPECT_TRUE(f.animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(f.animator->GetBool("Jump"));
    // The first update after a restart enters Idle at time 0 and writes its pose, which brings x
    // back from 10 to 0.
    f.Frames(1);
    EXPECT_TRUE(f.animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(f.animator->currentStateInfo().normalizedTime, 0);
    EXPECT_FLOAT_EQ(LocalX(f.animator), 0);
  }
}

// The clip moves x by 60 in one second, so one full-speed frame of 1/60 s is worth one unit and x
// counts the frames played.
TEST(AnimatorClocks, UnscaledRunsAtTimeScaleZeroAndNormalIsFrozen) {
  AnimatorFixture f;
  f.Write("clips/slide", R"({"type": "AnimationClip", "length": 1, "tracks": [
      {"property": "localPosition", "interpolation": "linear",
       "x": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 60}]}}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "layers": [{"states": [{"name": "Slide", "clip": "@clips/slide"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* normal = f.Spawn("controllers/c", "Normal");
  Animator* unscaled = f.Spawn("controllers/c", "Unscaled");
  unscaled->updateMode = engine::AnimatorUpdateMode::Unscaled;
  // Set before the first frame, so the normal animator gets no time at all until the scale
  // changes.
  f.engine.time().SetTimeScale(0);
  // The first frame enters the state at time 0 and the other six advance it: x is 6 on the
  // unscaled clock and 0 on the frozen one.
  f.Frames(1 + 6);
  EXPECT_FLOAT_EQ(LocalX(normal), 0);
  EXPECT_NEAR(LocalX(unscaled), 6, 1e-3);
  f.engine.time().SetTimeScale(0.5);
  // Six frames at half scale add 6 * 0.5 = 3 to the normal animator, while the unscaled one goes
  // from 6 to 12.
  f.Frames(6);
  EXPECT_NEAR(LocalX(normal), 3, 1e-3);
  EXPECT_NEAR(LocalX(unscaled), 12, 1e-3);
}

TEST(AnimatorClipEvents, CallTheFirstComponentWithTheOperationEveryLoop) {
  AnimatorFixture f;
  // Events are listed out of time order on purpose: 0.25, 0, 0.5, 0.25. The journal must follow
  // their times, not their places in the list.
  f.Write("clips/beat", R"({"type": "AnimationClip", "length": 0.5, "loop": true,
      "events": [{"time": 0.25, "call": "Count", "int": 7},
                 {"time": 0, "call": "Say", "string": "hi"},
                 {"time": 0.5, "call": "Flash"},
                 {"time": 0.25, "call": "Vanish"}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "layers": [{"states": [{"name": "Beat", "clip": "@clips/beat"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  auto* lamp = a->object().AddComponent<Lamp>();  // after the Diary: Flash reaches the Diary
  // Entering the state at time 0 already fires the event at 0.
  f.Frames(1);
  EXPECT_EQ(f.journal, (Journal{"Actor:say hi"}));
  // Thirty frames reach 0.5 s, the end of the first loop and the start of the second. Count at
  // 0.25 comes first, then Flash at the very end, then Say again for time 0 of the new loop.
  f.Frames(30);  // up to 0.5 s: the first loop's events
  EXPECT_EQ(f.journal, (Journal{"Actor:say hi", "Actor:count 7", "Actor:flash", "Actor:say hi"}));
  f.Frames(15);  // 0.75 s
  EXPECT_EQ(f.journal.back(), "Actor:count 7");
  EXPECT_EQ(f.journal.size(), 5U);
  EXPECT_EQ(lamp->flashes, 0);
  // Vanish has been passed twice by now, at 0.25 s and 0.75 s, yet it is reported once.
  EXPECT_EQ(f.capture.Count(LogLevel::Warning,
                            "Animation event 'Vanish' has no receiver: no component of 'Actor' "
                            "has an operation of that name"),
            1);
}

// The base layer drives Body's position and the Arm's turn; the upper layer owns only
// Body/Arm, so its Body track is ignored while its Arm track overrides the base.
TEST(AnimatorLayers, AMaskedLayerOverridesItsTracksAndTheBaseDrivesTheRest) {
  AnimatorFixture f;
  f.Write("clips/base", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
      {"path": "Body", "property": "localPosition", "x": {"keys": [{"time": 0, "value": 1}]}},
      {"path": "Body/Arm", "property": "localRotation", "z": {"keys": [{"time": 0, "value": 10}]}}]})");
  f.Write("clips/wave", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
      {"path": "Body", "property": "localPosition", "x": {"keys": [{"time": 0, "value": 99}]}},
      {"path": "Body/Arm", "property": "localRotation", "z": {"keys": [{"time": 0, "value": 80}]}}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController", "layers": [
      {"name": "Base", "states": [{"name": "Run", "clip": "@clips/base"}]},
      {"name": "Upper", "mask": [{"path": "Body/Arm"}],
       "states": [{"name": "Wave", "clip": "@clips/wave"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  // The names must match the track paths "Body" and "Body/Arm", which are looked up below the
  // animator's object. Both exist before the first frame, so the tracks find them at once.
  engine::SceneObject* body = f.engine.CreateObject("Body", &a->object());
  engine::SceneObject* arm = f.engine.CreateObject("Arm", body);
  // Upper gives no weight and acts at full strength: the Arm shows 80, not 10. The Body stays at
  // 1, not 99, because the mask leaves it out.
  f.Frames(1);
  EXPECT_FLOAT_EQ(body->transform().localPosition().x, 1);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 80, 1e-3);
  EXPECT_EQ(a->LayerIndex("Upper"), 1);

  // Half weight blends from the base towards the layer: 10 + (80 - 10) * 0.5 = 45. An unmasked
  // Body would have moved to 50.
  a->SetLayerWeight(1, 0.5f);
  f.Frames(1);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 45, 1e-3);
  EXPECT_FLOAT_EQ(body->transform().localPosition().x, 1);
  // At weight 0 the base value must be written again, rather than the last blend of 45 staying on
  // the Arm.
  a->SetLayerWeight(1, 0);
  f.Frames(1);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 10, 1e-3);
}

// Object properties (position channel, rotation, scale, the stepped active flag) and
// component properties (a one-channel one, a channel picked out of a colour).
TEST(AnimatorBindings, DriveObjectAndComponentPropertiesBelowTheAnimator) {
  AnimatorFixture f;
  f.Write("clips/show", R"({"type": "AnimationClip", "length": 1, "tracks": [
      {"path": "Glow", "property": "active", "interpolation": "step",
       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}},
      {"path": "Glow", "component": "Lamp", "property": "glow", "interpolation": "linear",
       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}},
      {"path": "Glow", "component": "Lamp", "property": "tint.w",
       "curve": {"keys": [{"time": 0, "value": 0.25}]}},
      {"property": "localPosition", "y": {"keys": [{"time": 0, "value": 4}]}},
      {"property": "localScale", "x": {"keys": [{"time": 0, "value": 2}]},
       "z": {"keys": [{"time": 0, "value": 3}]}}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "layers": [{"states": [{"name": "Show", "clip": "@clips/show"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  // Values other than zero in x and z show that channels without a track keep what the object had,
  // while y is driven to 4.
  a->transform().SetLocalPosition({7, 0, 1});
  engine::SceneObject* glow = f.engine.CreateObject("Glow", &a->object());
  auto* lamp = glow->AddComponent<Lamp>();
  lamp->tint = {0.1f, 0.2f, 0.3f, 1};
  // At 0.25 s the linear glow is 2 * 0.25 = 0.5, and the stepped flag still holds its first key,
  // 0. The Lamp is driven even though that flag has made its own object inactive.
  f.Frames(1 + 15);  // 0.25 s
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_NEAR(lamp->glow, 0.5f, 1e-4);
  EXPECT_EQ(lamp->tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.25f));
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(7, 4, 1));  // x and z untouched
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2, 1, 3));
  // Now 45 frames in: glow is 2 * 0.75 = 1.5, and the flag has passed its key at 0.5 s, so the
  // object is switched on again by an animator that sits above it.
  f.Frames(30);  // 0.75 s
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_NEAR(lamp->glow, 1.5f, 1e-4);
}

TEST(AnimatorBindings, AMissingTargetIsFoundAgainWhenItComesBack) {
  AnimatorFixture f;
  f.Write("clips/c", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
      {"path": "Coin", "property": "localPosition", "x": {"keys": [{"time": 0, "value": 5}]}}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "layers": [{"states": [{"name": "Spin", "clip": "@clips/c"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  // Lets the first lookup of "Coin" fail before the object exists.
  f.Frames(3);  // nothing to drive yet
  engine::SceneObject* first = f.engine.CreateObject("Coin", &a->object());
  // A missing target is not expected on the very next frame; the test allows the whole retry
  // interval for it to be found.
  f.Frames(engine::AnimationBindings::kRetryFrames);
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, 5);

  f.engine.Destroy(first);
  f.Frames(1);
  // Shares nothing with the destroyed object but its name and parent, so it is driven only if the
  // path is looked up afresh.
  engine::SceneObject* second = f.engine.CreateObject("Coin", &a->object());
  f.Frames(engine::AnimationBindings::kRetryFrames + 1);
  EXPECT_FLOAT_EQ(second->transform().localPosition().x, 5);
}

// A value resting on its last key is not set again each frame, but whatever else changes
// the target meanwhile is overwritten on the next frame, as if it had been set every frame.
TEST(AnimatorBindings, ARestingValueIsWrittenAgainOnlyAfterSomethingElseChangedIt) {
  AnimatorFixture f;
  int sets = 0;
  // A second property over the same glow field, whose setter counts its calls. The count shows
  // whether a frame really wrote, which the value alone cannot tell.
  f.engine.animatableProperties().Add<Lamp>(
      "Lamp", "counted", [](const Lamp& l) { return l.glow; },
      [&sets](Lamp& l, float v) {
        ++sets;
        l.glow = v;
      });
  f.Write("clips/rest", R"({"type": "AnimationClip", "length": 0.5, "tracks": [
      {"property": "localRotation", "y": {"keys": [{"time": 0, "value": 0},
                                                   {"time": 0.5, "value": 90}]}},
      {"component": "Lamp", "property": "counted",
       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 3}]}}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "layers": [{"states": [{"name": "Rest", "clip": "@clips/rest"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  auto* lamp = a->object().AddComponent<Lamp>();
  f.Frames(60);  // well past the last key
  const glm::quat rested = a->transform().localRotation();
  EXPECT_NEAR(a->transform().localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_FLOAT_EQ(lamp->glow, 3.0f);
  // Writes on the way to the last key are expected, so only the growth from here on is checked.
  const int setsAtRest = sets;
  f.Frames(10);
  EXPECT_EQ(sets, setsAtRest);

  a->transform().SetLocalRotation(engine::math::EulerToQuat({0, 10, 0}));
  // Assigned straight to the field, past the counting setter, so the animator can learn of the
  // change only by looking at the value.
  lamp->glow = 1;
  f.Frames(1);
  // Exact equality, because the same resting rotation must be put back, not one close to it.
  EXPECT_EQ(a->transform().localRotation(), rested);
  EXPECT_FLOAT_EQ(lamp->glow, 3.0f);
  EXPECT_EQ(sets, setsAtRest + 1);
}

// Say at time 0 fires as the state is entered, so the journal records which animators ran and in
// what order. Three frames stay far inside the one-second clip, so a second "hello" would mean
// that a state was entered twice.
TEST(AnimatorSystem, UpdatesActiveEnabledAnimatorsOnceEachInCreationOrder) {
  AnimatorFixture f;
  f.Write("clips/hello", R"({"type": "AnimationClip", "length": 1, "events": [
      {"time": 0, "call": "Say", "string": "hello"}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "layers": [{"states": [{"name": "Hello", "clip": "@clips/hello"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* first = f.Spawn("controllers/c", "First");
  Animator* off = f.Spawn("controllers/c", "Off");
  f.Spawn("controllers/c", "Third");
  off->SetEnabled(false);
  f.Frames(3);
  EXPECT_EQ(f.journal, (Journal{"First:say hello", "Third:say hello"}));
  // The disabled animator is skipped by updates but still counted.
  EXPECT_EQ(f.system.animatorCount(), 3U);
  // The pointer first must not be used after this.
  f.engine.Destroy(&first->object());
  f.Frames(1);
  EXPECT_EQ(f.system.animatorCount(), 2U);
}

// Both copies use the same loaded controller, so a trigger or state kept in the shared data
// instead of in each animator would move the second chest too.
TEST(AnimatorSystem, CopiesOfATemplatePlayOnTheirOwn) {
  AnimatorFixture f;
  f.Write("clips/zero", HoldX(0));
  f.Write("clips/ten", HoldX(10));
  f.Write("controllers/params", kParameters);
  f.Write("chest", R"({"type": "Template", "root": {"name": "Chest", "components": [
      {"type": "Animator", "controller": "@controllers/params", "updateMode": "unscaled"}]}})");
  ASSERT_TRUE(f.LoadClean());
  engine::SceneObject* a = f.engine.Instantiate(*f.assets.FindTemplate("chest"));
  engine::SceneObject* b = f.engine.Instantiate(*f.assets.FindTemplate("chest"));
  auto* animatorA = a->GetComponent<Animator>();
  EXPECT_EQ(animatorA->updateMode, engine::AnimatorUpdateMode::Unscaled);
  f.Frames(1);
  animatorA->SetTrigger("Jump");
  // The transition has no duration, so the new state's pose is written in the same frame that uses
  // the trigger.
  f.Frames(1);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 10);
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, 0);
  EXPECT_TRUE(b->GetComponent<Animator>()->IsInState("Idle"));
}

}  // namespace
}  // namespace fs_test
