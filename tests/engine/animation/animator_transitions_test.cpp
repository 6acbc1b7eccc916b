// Animator state machines: triggers, exit times, any-state transitions, Play, cross-fades
// and the order of state behaviour callbacks.

#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"

namespace fs_test {
namespace {

using engine::Animator;

// Idle and Flinch both react to the Hit trigger; Busy ignores it and goes back to Idle
// by exit time after 0.5 s.
constexpr const char* kTriggerController = R"({"type": "AnimatorController",
  "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Work", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "@clips/zero", "transitions": [
      {"to": "Flinch", "conditions": [{"parameter": "Hit", "mode": "trigger"}]},
      {"to": "Busy", "conditions": [{"parameter": "Work", "mode": "true"}]}]},
    {"name": "Flinch", "clip": "@clips/ten", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Hit", "mode": "trigger"}]}]},
    {"name": "Busy", "clip": "@clips/zero", "transitions": [
      {"to": "Idle", "hasExitTime": true, "exitTime": 0.5}]}]}]})";

// Unlike a bare AnimatorFixture, this one runs a frame, so each test starts with Idle already
// entered at time 0 and the next frame can take a transition.
struct TriggerFixture : AnimatorFixture {
  TriggerFixture() {
    Write("clips/zero", HoldX(0));
    Write("clips/ten", HoldX(10));
    Write("controllers/hit", kTriggerController);
    EXPECT_TRUE(LoadClean());
    animator = Spawn("controllers/hit");
    Frames(1);
  }
  Animator* animator = nullptr;
};

TEST(AnimatorTriggers, ATriggerFiresOneTransitionAndIsConsumed) {
  TriggerFixture f;
  ASSERT_TRUE(f.animator->IsInState("Idle"));
  f.animator->SetTrigger("Hit");
  // A set trigger reads as true until a transition uses it.
  EXPECT_TRUE(f.animator->GetBool("Hit"));
  // One update takes the transition, clears the trigger and poses the new state, since a
  // transition without a duration is an immediate cut.
  f.Frames(1);
  EXPECT_TRUE(f.animator->IsInState("Flinch"));
  EXPECT_FALSE(f.animator->GetBool("Hit"));
  EXPECT_FLOAT_EQ(LocalX(f.animator), 10);
  f.Frames(3);  // Flinch -> Idle needs a second trigger
  EXPECT_TRUE(f.animator->IsInState("Flinch"));
}

TEST(AnimatorTriggers, ResetTriggerCancelsAPendingTrigger) {
  TriggerFixture f;
  f.animator->SetTrigger("Hit");
  f.animator->ResetTrigger("Hit");
  // Without the reset the first of these frames would already have gone to Flinch.
  f.Frames(2);
  EXPECT_TRUE(f.animator->IsInState("Idle"));
  EXPECT_FALSE(f.animator->GetBool("Hit"));
}

TEST(AnimatorTriggers, ATriggerStaysPendingUntilATransitionUsesIt) {
  TriggerFixture f;
  f.animator->SetBool("Work", true);
  f.Frames(1);
  ASSERT_TRUE(f.animator->IsInState("Busy"));
  // Cleared so that Idle, once reached again, has only the pending Hit to act on.
  f.animator->SetBool("Work", false);
  f.animator->SetTrigger("Hit");
  f.Frames(10);  // Busy has no Hit transition
  EXPECT_TRUE(f.animator->IsInState("Busy"));
  EXPECT_TRUE(f.animator->GetBool("Hit"));
  // Busy was entered at time 0, so the 10 frames above and 20 of these bring it to 0.5 s and back
  // to Idle. The remaining frame lets Idle see the waiting Hit and use it.
  f.Frames(21);  // exit time 0.5 s: back to Idle, which consumes Hit
  EXPECT_FALSE(f.animator->GetBool("Hit"));
  f.Frames(1);
  EXPECT_TRUE(f.animator->IsInState("Flinch"));
}

TEST(AnimatorExitTime, LeavesWhenTheNormalisedTimePassesTheExitTime) {
  AnimatorFixture f;
  f.Write("clips/second", HoldX(0, 1));
  // The state's own loop setting replaces the clip's, so A plays once. B has no clip at all, which
  // is allowed.
  f.Write("controllers/c", R"({"type": "AnimatorController", "layers": [{"states": [
      {"name": "A", "clip": "@clips/second", "overrideLoop": true, "loop": false,
       "transitions": [{"to": "B", "hasExitTime": true, "exitTime": 0.5}]},
      {"name": "B"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  f.Frames(1 + 29);  // entered at 0, then 29 steps of 1/60 s
  EXPECT_TRUE(a->IsInState("A"));
  // 29/60 is about 0.483, the last step below the exit time.
  EXPECT_NEAR(a->currentStateInfo().normalizedTime, 29.0f / 60, 1e-5);
  // The 30th step lands on 30/60 = 0.5: reaching the exit time is enough, it need not be exceeded.
  f.Frames(1);
  EXPECT_TRUE(a->IsInState("B"));
  EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0);
}

TEST(AnimatorExitTime, BelowOneItWaitsForTheNextLoopOnceConditionsHold) {
  AnimatorFixture f;
  f.Write("clips/loop", HoldX(0, 1));
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"states": [
        {"name": "A", "clip": "@clips/loop", "transitions": [
          {"to": "B", "hasExitTime": true, "exitTime": 0.25,
           "conditions": [{"parameter": "Go", "mode": "true"}]}]},
        {"name": "B"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  // Go is still false when the mark is passed, so the exit is missed in this loop.
  f.Frames(1 + 30);  // t = 0.5: the 0.25 mark of the first loop is past
  a->SetBool("Go", true);
  // 30 + 44 = 74 frames, and 74/60 = 1.2333 is just short of 1.25. Comparing the total time with
  // 0.25 would have left A on the first of these frames, as soon as Go was true.
  f.Frames(44);  // t = 1.2333
  EXPECT_TRUE(a->IsInState("A"));
  EXPECT_TRUE(a->currentStateInfo().loop);
  // 75/60 = 1.25, the same mark in the second loop.
  f.Frames(1);  // t = 1.25
  EXPECT_TRUE(a->IsInState("B"));
}

// Any-state transitions: Stun does not restart itself, Restun does.
TEST(AnimatorAnyState, FiresFromEveryStateAndHonoursCanTransitionToSelf) {
  AnimatorFixture f;
  f.Write("clips/zero", HoldX(0));
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "parameters": [{"name": "Stun", "type": "trigger"}, {"name": "Restun", "type": "trigger"},
                     {"name": "Walk", "type": "bool"}],
      "layers": [{"states": [
        {"name": "Idle", "clip": "@clips/zero", "transitions": [
          {"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "true"}]}]},
        {"name": "Walk", "clip": "@clips/zero"},
        {"name": "Stunned", "clip": "@clips/zero"}],
       "anyStateTransitions": [
        {"to": "Stunned", "canTransitionToSelf": false,
         "conditions": [{"parameter": "Stun", "mode": "trigger"}]},
        {"to": "Stunned", "conditions": [{"parameter": "Restun", "mode": "trigger"}]}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  a->SetBool("Walk", true);
  // The first frame enters Idle and the second follows Walk, so the any-state transition below is
  // tested from a state other than the default one.
  f.Frames(2);
  ASSERT_TRUE(a->IsInState("Walk"));
  a->SetTrigger("Stun");
  f.Frames(1);
  EXPECT_TRUE(a->IsInState("Stunned"));
  f.Frames(30);

  a->SetTrigger("Stun");  // skipped: Stunned already plays, so the trigger stays
  f.Frames(1);
  // 30 + 1 frames since Stunned was entered: time ran on, so there was no restart.
  EXPECT_NEAR(a->currentStateInfo().normalizedTime, 31.0f / 60, 1e-4);
  EXPECT_TRUE(a->GetBool("Stun"));

  a->ResetTrigger("Stun");
  a->SetTrigger("Restun");  // may restart itself
  // Restun leaves canTransitionToSelf out and may restart the state. The time is back at 0, and
  // the trigger is used up although the state's name has not changed.
  f.Frames(1);
  EXPECT_TRUE(a->IsInState("Stunned"));
  EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0);
  EXPECT_FALSE(a->GetBool("Restun"));
}

TEST(AnimatorPlay, JumpsOnTheNextUpdateAndWarnsOnceAboutUnknownStates) {
  TriggerFixture f;
  // Play needs no transition or parameter: Work is false, so Idle would not go to Busy by itself.
  f.animator->Play("Busy");
  EXPECT_TRUE(f.animator->IsInState("Idle"));  // applied by the next update
  f.Frames(1);
  EXPECT_TRUE(f.animator->IsInState("Busy"));
  EXPECT_FLOAT_EQ(f.animator->currentStateInfo().normalizedTime, 0);

  f.animator->Play("Sleep");
  f.animator->Play("Sleep");
  // Counted before any frame, so the unknown name is reported by the call itself, and once for the
  // two calls.
  EXPECT_EQ(f.capture.CountContaining(engine::LogLevel::Warning, "no state 'Sleep'"), 1);
  // The refused calls must not leave a jump behind that this update would carry out.
  f.Frames(1);
  EXPECT_TRUE(f.animator->IsInState("Busy"));
}

// A holds x 0, yaw 0; B holds x 10, yaw 90 and scales y to 3 (A leaves scale alone, so
// the fade starts from the rest scale 1).
TEST(AnimatorCrossFade, HalfwayThroughTheFadeThePoseIsHalfwayBetweenTheStates) {
  // Every track has a single key, so the values do not change with time and the pose depends on
  // the blend weight alone.
  AnimatorFixture f;
  f.Write("clips/a", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
      {"property": "localPosition", "x": {"keys": [{"time": 0, "value": 0}]}},
      {"property": "localRotation", "y": {"keys": [{"time": 0, "value": 0}]}}]})");
  f.Write("clips/b", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
      {"property": "localPosition", "x": {"keys": [{"time": 0, "value": 10}]}},
      {"property": "localRotation", "y": {"keys": [{"time": 0, "value": 90}]}},
      {"property": "localScale", "y": {"keys": [{"time": 0, "value": 3}]}}]})");
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"states": [
        {"name": "A", "clip": "@clips/a", "transitions": [
          {"to": "B", "duration": 0.5, "conditions": [{"parameter": "Go", "mode": "true"}]}]},
        {"name": "B", "clip": "@clips/b"}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  f.Frames(1);
  a->SetBool("Go", true);
  f.Frames(1);  // the fade starts
  ASSERT_TRUE(a->IsInTransition());
  // During a fade the state being left is still the current one; the target is reported as the
  // next state.
  EXPECT_EQ(a->nextStateInfo().name, "B");
  EXPECT_TRUE(a->IsInState("A"));
  // Half of the 0.5 s fade gives x = 0 + 10 * 0.5 = 5, yaw = 90 * 0.5 = 45 and y scale = 1 + (3 -
  // 1) * 0.5 = 2.
  f.Frames(15);  // 0.25 s of 0.5
  const engine::Transform& t = a->transform();
  EXPECT_NEAR(t.localPosition().x, 5, 1e-3);
  EXPECT_NEAR(t.localEulerAngles().y, 45, 1e-2);
  EXPECT_NEAR(t.localScale().y, 2, 1e-3);
  // Neither clip has a track for the x scale, so the fade must leave it at 1.
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  // Now 30 frames since the fade started, its full 0.5 s: B becomes the current state and its
  // values apply in full.
  f.Frames(15);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_TRUE(a->IsInState("B"));
  EXPECT_NEAR(t.localPosition().x, 10, 1e-4);
  EXPECT_NEAR(t.localScale().y, 3, 1e-4);
}

TEST(AnimatorBehaviours, EnterAndExitFollowCrossFadesAndCuts) {
  AnimatorFixture f;
  // The states have no clips; their behaviours run all the same. The tags tell B's two behaviours
  // apart, and only C asks for updates to be logged.
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "parameters": [{"name": "Next", "type": "trigger"}],
      "layers": [{"states": [
        {"name": "A", "behaviours": [{"type": "Journal"}], "transitions": [
          {"to": "B", "duration": 0.1, "conditions": [{"parameter": "Next", "mode": "trigger"}]}]},
        {"name": "B", "behaviours": [{"type": "Journal", "tag": "1"}, {"type": "Journal", "tag": "2"}],
         "transitions": [{"to": "C", "conditions": [{"parameter": "Next", "mode": "trigger"}]}]},
        {"name": "C", "behaviours": [{"type": "Journal", "updates": true}]}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  f.Frames(1);
  EXPECT_EQ(f.journal, (Journal{"enter:A"}));
  a->SetTrigger("Next");
  f.Frames(1);
  // A fade enters the target at its start, with behaviours called in listed order, while A is not
  // yet exited.
  EXPECT_EQ(f.journal, (Journal{"enter:A", "enter:B1", "enter:B2"}));
  f.Frames(6);  // 0.1 s: the fade ends and A is left
  EXPECT_EQ(f.journal, (Journal{"enter:A", "enter:B1", "enter:B2", "exit:A"}));
  f.journal.clear();
  a->SetTrigger("Next");
  // B to C has no duration, so the order is the reverse of a fade: both exits come before the
  // enter. The cut takes the first frame, and the single update:C comes from the second, so the
  // entering frame does not log an update.
  f.Frames(2);
  EXPECT_EQ(f.journal, (Journal{"exit:B1", "exit:B2", "enter:C", "update:C"}));
}

TEST(AnimatorBehaviours, FieldsComeFromContentAndExitCanClearBools) {
  AnimatorFixture f;
  // "Open" names both a parameter and a state; the two do not clash. Keep is missing from the
  // behaviour's list and serves as the control.
  f.Write("controllers/c", R"({"type": "AnimatorController",
      "parameters": [{"name": "Open", "type": "bool"}, {"name": "Shop", "type": "bool"},
                     {"name": "Keep", "type": "bool"}],
      "layers": [{"states": [
        {"name": "Closed", "transitions": [
          {"to": "Open", "conditions": [{"parameter": "Open", "mode": "true"}]}]},
        {"name": "Open",
         "behaviours": [{"type": "ClearBoolsOnExit", "names": ["Open", "Shop"]}],
         "transitions": [{"to": "Closed", "hasExitTime": true, "exitTime": 0.1}]}]}]})");
  ASSERT_TRUE(f.LoadClean());
  Animator* a = f.Spawn("controllers/c");
  a->SetBool("Open", true);
  a->SetBool("Shop", true);
  a->SetBool("Keep", true);
  f.Frames(2);
  ASSERT_TRUE(a->IsInState("Open"));
  // Still true inside the state: the bools are cleared on leaving, not on entering.
  EXPECT_TRUE(a->GetBool("Open"));
  // Six frames reach 0.1 s and leave Open. If the exit had not cleared the Open parameter, the
  // seventh frame would go straight back from Closed to Open.
  f.Frames(7);  // exit time 0.1 s of the one-second empty state
  EXPECT_TRUE(a->IsInState("Closed"));
  EXPECT_FALSE(a->GetBool("Open"));
  EXPECT_FALSE(a->GetBool("Shop"));
  EXPECT_TRUE(a->GetBool("Keep"));
}

}  // namespace
}  // namespace fs_test
