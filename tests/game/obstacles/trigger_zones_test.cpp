// The trigger zones the runner meets: threshold zones, turn zones, objects hidden for the
// alternative camera, and the animator behaviour that clears bools.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/render_scene/graphics_components.h"
#include "game/runner/disable_object_on_trigger.h"
#include "game/runner/end_anim_bool.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/threshold_rich_handler.h"
#include "game/runner/threshold_rich_label.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/turn_zone.h"
#include "support/temp_folder.h"
#include "support/track_scene.h"

namespace game {
namespace {

using testing::TrackScene;

// Each case builds a fresh scene with a threshold of 40. Wealth 30 loses with gameOverAt0 off and
// on, so the flag does not matter here; 40 equals the threshold and passes, and 55 is above it.
TEST(ThresholdRichZone, BelowItsThresholdTheRunIsLostWhateverGameOverAt0SaysAndItJudgesOnce) {
  struct Case {
    bool gameOverAt0;
    int wealth;
    bool lost;
  };
  for (const Case c : {Case{false, 30, true}, Case{true, 30, true}, Case{false, 40, false},
                       Case{true, 55, false}}) {
    TrackScene f;
    f.core.value->player.gameOverAt0 = c.gameOverAt0;
    engine::SceneObject* o = f.Make("Zone", nullptr, {0, 0, 4});
    TrackScene::Trigger(o, {6, 3, 0.8f});
    auto* zone = o->AddComponent<ThresholdRichZone>();
    zone->thresholdToPass = 40;
    // The zone goes live only after its trigger box and threshold are set, so nothing that runs on
    // activation meets a half-built zone.
    o->SetActive(true);
    f.MakeRunner();
    f.runner->transform().SetParent(&f.run->transform(), false);  // below the tuning
    auto* handler = f.runner->AddComponent<ThresholdRichHandler>();
    auto* wealth = f.runner->AddComponent<RichManagePlayer>();
    int losses = 0;
    wealth->onLose.Add([&losses] { ++losses; });
    // The handler only raises an event; this link carries the zone on to the wealth component.
    // Without it no zone would be judged here and the losing cases would count 0.
    handler->onThresholdZone.Add(
        [wealth](ThresholdRichZone* judged) { wealth->OnThresholdZone(judged); });
    f.runner->SetActive(true);
    wealth->SetRichPoorValue(c.wealth, true);
    f.RunAlong(0, 6);
    // A zone that judged on every pass would bring the count to 2 in the cases with wealth 30.
    f.RunAlong(0, 6);  // through it again: it has judged
    SCOPED_TRACE(::testing::Message() << c.gameOverAt0 << " " << c.wealth);
    EXPECT_TRUE(zone->isUse());
    EXPECT_EQ(losses, c.lost ? 1 : 0);
  }
}

// A threshold of 45 falls in the RICH tier. The "+" and the wording come through formatKey, and
// the expected colour is opaque green.
TEST(ThresholdRichZone, ItsLabelSaysTheTierItDemandsOrRicherInTheTiersColour) {
  TrackScene f;
  engine::SceneObject* o = f.Make("Zone");
  o->AddComponent<ThresholdRichZone>()->thresholdToPass = 45;
  auto* text = f.engine.CreateObject("Label", o)->AddComponent<engine::TextMesh>();
  auto* label = o->AddComponent<ThresholdRichLabel>();
  label->label = text;
  label->formatKey = "gate_tier_or_richer";
  o->SetActive(true);
  // One frame runs before the text is read, so the label has had its chance to fill the TextMesh
  // on the child object.
  f.Frames(1);
  EXPECT_EQ(text->text, "RICH+");
  EXPECT_EQ(text->color, glm::vec4(0, 1, 0, 1));
}

// The trigger sits on a child "Entry", while the Section belongs to the parent. The zone carries
// the link between them, and the handler passes that Section on in its event.
TEST(TurnZone, FiresOnceWithItsSection) {
  TrackScene f;
  engine::SceneObject* turn = f.Make("TurnRight");
  auto* section = turn->AddComponent<Section>();
  engine::SceneObject* entry = f.Make("Entry", turn, {0, 0, 3});
  TrackScene::Trigger(entry, {6, 2, 1});
  auto* zone = entry->AddComponent<TurnZone>();
  zone->section = section;
  entry->SetActive(true);
  turn->SetActive(true);
  f.MakeRunner();
  auto* handler = f.runner->AddComponent<TurnZoneHandler>();
  std::vector<Section*> turns;
  handler->onTurn.Add([&](Section* s) { turns.push_back(s); });
  f.runner->SetActive(true);
  f.RunAlong(0, 5);
  f.RunAlong(0, 5);
  // Comparing whole vectors checks two things at once: the event came once over two passes, and it
  // named this section.
  EXPECT_EQ(turns, std::vector<Section*>{section});
  EXPECT_TRUE(zone->isTurn());
}

TEST(DisableObjectOnTrigger, HidesOnlyUnderNewGameCamAndShowsAgainOnARevive) {
  struct Case {
    bool newCam;
    bool checkpoints;
    bool hidden;
    bool afterRevive;  // shown after the revive
  };
  // With New_Game_Cam off the tree never goes, so it is still shown after the revive. With it on
  // the tree is hidden, and only the case that also has Checkpoints gets it back.
  for (const Case c : {Case{false, true, false, true}, Case{true, false, true, false},
                       Case{true, true, true, true}}) {
    TrackScene f;
    f.SetFeature("New_Game_Cam", c.newCam);
    f.SetFeature("Checkpoints", c.checkpoints);
    engine::SceneObject* tree = f.Make("Tree");
    tree->SetActive(true);
    engine::SceneObject* o = f.Make("Zone", nullptr, {0, 0, 3});
    TrackScene::Trigger(o);
    o->AddComponent<DisableObjectOnTrigger>()->listObjectsToDisable = {tree};
    o->SetActive(true);
    f.MakeRunner();
    f.runner->AddComponent<DisableObjectOnTriggerHandler>();
    f.runner->SetActive(true);
    f.RunAlong(0, 5);
    SCOPED_TRACE(::testing::Message() << c.newCam << c.checkpoints);
    EXPECT_EQ(tree->activeSelf(), !c.hidden);
    // The revive is raised by hand on the controller, so no lost run has to be played first.
    f.controller->onRevive.Raise();
    EXPECT_EQ(tree->activeSelf(), c.afterRevive);
  }
}

// One trigger, "Next", drives both directions between Idle and Cheer. The test leaves each state
// once and compares the bools after each exit.
TEST(EndAnimBool, ClearsItsBoolsWhenTheStateCarryingItIsLeft) {
  const fs_test::TempFolder folder;
  folder.WriteFile("anim/pose.json", R"({"type": "AnimationClip", "length": 0.1})");
  // "Cheer" carries the behaviour; "Idle" does not, so leaving Idle clears nothing.
  folder.WriteFile("anim/character.json", R"({"type": "AnimatorController",
    "parameters": [{"name": "Cheer", "type": "bool"}, {"name": "good", "type": "bool"},
                   {"name": "Next", "type": "trigger"}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "clip": "@anim/pose", "transitions": [
        {"to": "Cheer", "conditions": [{"parameter": "Next", "mode": "trigger"}]}]},
      {"name": "Cheer", "clip": "@anim/pose",
       "behaviours": [{"type": "EndAnimBool", "listAnim": ["Cheer"]}],
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Next", "mode": "trigger"}]}]}
    ]}]})");
  TrackScene f;
  engine::AnimationSystem animation(f.engine);
  // The system is a local declared after the scene, so it is destroyed before the engine. That is
  // why the test takes it out of the engine again at its end.
  f.engine.AddSystem(&animation);
  const auto errors = f.assets.LoadFolder(folder.Str());
  // The streamed part is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto* animator = f.engine.CreateObject("Character")->AddComponent<engine::Animator>();
  ASSERT_TRUE(animator->controller.Assign(f.assets.FindEntry("anim/character")));
  f.Frames(1);
  // Both bools are set while still in Idle. If leaving Idle cleared anything, the check inside
  // Cheer would show it.
  animator->SetBool("Cheer", true);
  animator->SetBool("good", true);
  animator->SetTrigger("Next");  // Idle → Cheer: Idle has no behaviour
  f.Frames(2);
  // Still being in Cheer after two frames also shows that the trigger was used up by the first
  // transition; left set, it would lead straight back to Idle.
  ASSERT_TRUE(animator->IsInState("Cheer"));
  EXPECT_TRUE(animator->GetBool("Cheer"));
  animator->SetTrigger("Next");  // Cheer → Idle
  f.Frames(2);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->GetBool("Cheer"));
  EXPECT_TRUE(animator->GetBool("good"));  // not listed
  f.engine.RemoveSystem(&animation);
}

}  // namespace
}  // namespace game
