// Rival runners: the shrug below the threshold, the theft and the photo, what stops with
// a touched rival (its platform and fellow riders), the walk that follows the platform,
// the revive under "Checkpoints", and the runner's reaction (freeze, animator, once only).

#include <utility>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "game/runner/ai_base.h"
#include "game/runner/moving_platform.h"
#include "game/runner/runner_rig.h"
#include "game/runner/trigger_moving_platform.h"

namespace game {
namespace {

using testing::Runner;
using testing::RunnerRig;

// RivalRig writes these four numbers into the core definition, so expectations can be worked out
// from them: at wealth 70 a theft leaves 70 - 15 = 55 and a photo leaves 70 + 12 = 82. The
// thresholds differ, so a wealth between 40 and 59 is enough for a pickpocket but not for a
// photographer.
constexpr int kStealFrom = 40;
constexpr int kPhotographFrom = 60;
constexpr int kSteal = -15;
constexpr int kPay = 12;

// Adds rivals to the runner's rig. The constructor tunes the thresholds and prepares the rivals'
// animator before it builds the runner. For riders a test calls Platform(), then Rival() for each
// rider, and only then activates the platform; a contact is either a direct OnAIDisable call or a
// real run into the trigger.
struct RivalRig : RunnerRig {
  RivalRig() {
    AI& ai = w.Core().ai;
    ai.minRichLevelToPickpocket = kStealFrom;
    ai.minRichLevelToPhotograph = kPhotographFrom;
    ai.valueToSteal = kSteal;
    ai.valueToWin = kPay;
    // Rivals get an animator of their own, apart from the runner's: the tests read its "Speed",
    // "Catch" and "Nope" to see what a rival did.
    engine::AnimatorController& c = *rivalController.value;
    for (const auto& [name, type] : {std::pair{"Speed", "float"}, std::pair{"Catch", "trigger"},
                                     std::pair{"Nope", "trigger"}}) {
      engine::AnimatorParameter parameter;
      parameter.name = name;
      parameter.typeName = type;
      c.parameters.push_back(parameter);
    }
    engine::AnimatorLayer base;
    base.name = "Base";
    engine::AnimatorState idle;
    idle.name = "Idle";
    base.states.push_back(idle);
    c.layers.push_back(base);
    EXPECT_TRUE(c.Prepare().empty());
    runner = BuildRunner();
  }

  // A platform at (0, 0, z) sliding 4 to the right in a second and back; left inactive so
  // that riders can be added.
  MovingPlatform* Platform(float z = 6) {
    engine::SceneObject* o = w.engine.CreateObject("Platform", run);
    o->SetActive(false);
    o->transform().SetLocalPosition({0, 0, z});
    auto* p = o->AddComponent<MovingPlatform>();
    p->moveDuration = 1;
    p->moveDelta = {4, 0, 0};
    p->local = true;
    return p;
  }
  // A rival at (x, 0, z) below `parent` (the run by default), with its trigger, animator
  // and model.
  AIBase* Rival(bool photographer, MovingPlatform* platform = nullptr, float x = 0, float z = 3) {
    // A rider hangs below its platform and is carried along by it; a rival without one stands
    // still below the run.
    engine::SceneObject* parent = platform != nullptr ? &platform->object() : run;
    engine::SceneObject* o =
        w.engine.CreateObject(photographer ? "Photographer" : "Pickpocket", parent);
    // Kept inactive until the collider, the fields and the animator are all in place, so the rival
    // never runs half set up.
    o->SetActive(false);
    o->SetLayer(w.engine.layers().IndexOf("Item").value_or(0));
    // A rider's z argument is ignored: it stands at its platform's z and is only shifted sideways
    // by x.
    o->transform().SetLocalPosition(platform != nullptr ? glm::vec3(x, 0, 0) : glm::vec3(x, 0, z));
    auto* collider = o->AddComponent<engine::BoxCollider>();
    collider->center = {0, 0.9f, 0};
    collider->size = {0.8f, 1.8f, 0.8f};
    collider->SetIsTrigger(true);
    auto* rival = o->AddComponent<AIBase>();
    rival->isPhotographer = photographer;
    rival->TimeWaitBeforeMove = 0.5f;
    engine::SceneObject* model = w.engine.CreateObject("Visual", o);
    rival->visual = model;
    rival->anim = model->AddComponent<engine::Animator>();
    rival->anim->controller = rivalController.Ref();
    rival->MovingPlatforme = platform;
    o->SetActive(true);
    // No frame is run for a rider, since its platform is still inactive; the test activates the
    // platform and runs the frames itself.
    if (platform == nullptr)
      Frames(1);  // a rival can be met from its first frame on
    return rival;
  }
  void Wealth(int value) { runner.rich->SetRichPoorValue(value, true); }
  // Serves as the walking flag: the tests expect 1 while the rival walks and 0 while it stands.
  static float Speed(const AIBase* rival) { return rival->anim->GetFloat("Speed"); }
  // Read from the model, not from the rival's root. An x above 0.99 means facing right to within
  // about 8 degrees, below -0.99 the same to the left.
  static glm::vec3 Facing(const AIBase* rival) { return rival->visual->transform().forward(); }

  testing::RecordEntry<engine::AnimatorController> rivalController{"rivals/animator"};
  Runner runner;
};

TEST(Rivals, BelowItsThresholdARivalShrugsTakesNothingAndStillStopsItsPlatform) {
  struct Case {
    bool photographer;
    int wealth;
  };
  // One point short of each threshold, 39 and 59, the highest wealth at which the rival must still
  // shrug.
  for (const Case c : {Case{false, kStealFrom - 1}, Case{true, kPhotographFrom - 1}}) {
    RivalRig f;
    SCOPED_TRACE(c.photographer ? "photographer" : "pickpocket");
    MovingPlatform* platform = f.Platform();
    AIBase* rival = f.Rival(c.photographer, platform);
    platform->object().SetActive(true);
    f.Frames(10);
    ASSERT_EQ(RivalRig::Speed(rival), 1);
    f.Wealth(c.wealth);
    f.runner.player->OnAIDisable(rival);
    EXPECT_TRUE(rival->anim->GetBool("Nope"));
    EXPECT_FALSE(rival->anim->GetBool("Catch"));
    EXPECT_EQ(f.runner.rich->targetRichPoor(), c.wealth);
    EXPECT_EQ(f.runner.mover->needWaitToMove(), 0);  // the runner goes on
    EXPECT_FALSE(rival->isActive());
    EXPECT_EQ(RivalRig::Speed(rival), 0);
    EXPECT_FALSE(platform->Started());
    // Taken after the contact: the platform has to stay where it was stopped, neither sliding on
    // nor jumping back to its start.
    const float x = platform->transform().localPosition().x;
    f.Frames(10);
    EXPECT_FLOAT_EQ(platform->transform().localPosition().x, x);
  }
}

// Only the pickpocket is passed to OnAIDisable, so the photographer can come to rest only through
// what the two share, their platform.
TEST(Rivals, TouchingOneOfTwoRidersStopsBothWalksAndTheirPlatform) {
  RivalRig f;
  MovingPlatform* platform = f.Platform();
  AIBase* pickpocket = f.Rival(false, platform, -0.6f);
  AIBase* photographer = f.Rival(true, platform, 0.6f);
  platform->object().SetActive(true);
  f.Frames(10);
  ASSERT_EQ(RivalRig::Speed(pickpocket), 1);
  ASSERT_EQ(RivalRig::Speed(photographer), 1);
  f.Wealth(kStealFrom);
  f.runner.player->OnAIDisable(pickpocket);
  EXPECT_EQ(RivalRig::Speed(pickpocket), 0);
  EXPECT_EQ(RivalRig::Speed(photographer), 0);
  EXPECT_FALSE(platform->Started());
  f.Frames(10);
  EXPECT_EQ(RivalRig::Speed(photographer), 0);  // and it stays still with its platform
  EXPECT_TRUE(photographer->isActive());        // though it can still be met
}

// At 60 frames a second the checks fall at 0.33 s, inside the 0.5 s delay; at 0.67 s, on the way
// right; and at 1.67 s, after the far end is reached at 1.5 s.
TEST(Rivals, ARiderWalksOnlyWhileItsPlatformMovesAndFacesItsTravel) {
  RivalRig f;
  MovingPlatform* platform = f.Platform();
  platform->delayBeforeStart = 0.5f;
  AIBase* rival = f.Rival(false, platform);
  platform->object().SetActive(true);
  f.Frames(20);
  EXPECT_EQ(RivalRig::Speed(rival), 0);  // the platform serves its start delay
  f.Frames(20);
  EXPECT_EQ(RivalRig::Speed(rival), 1);
  EXPECT_GT(RivalRig::Facing(rival).x, 0.99f);
  f.Frames(60);  // past the far end: on its way back
  EXPECT_LT(RivalRig::Facing(rival).x, -0.99f);
}

// Here the contact comes from the run itself: the runner starts at z = 0 and has 60 frames to
// reach the rival's trigger at z = 4. Wealth 70 is above both thresholds, so both kinds act.
TEST(Rivals, ATheftOrAPhotoFreezesTheRunnerAndAPhotoPaysOnce) {
  struct Case {
    bool photographer;
    int wealth;
    int change;
    const char* reaction;  // the runner's animator parameter it sets
  };
  for (const Case c :
       {Case{false, 70, kSteal, "pickpocket"}, Case{true, 70, kPay, "SlotMachineWin"}}) {
    RivalRig f;
    SCOPED_TRACE(c.reaction);
    f.Track(-2, 30);
    AIBase* rival = f.Rival(c.photographer, nullptr, 0, 4);
    f.Wealth(c.wealth);
    f.runner.player->Go();
    ASSERT_TRUE(f.FramesUntil([&] { return !rival->isActive(); }, 60));
    EXPECT_EQ(f.runner.rich->targetRichPoor(), c.wealth + c.change);
    EXPECT_TRUE(rival->anim->GetBool("Catch"));
    // The photo's "SlotMachineWin" is a trigger of the runner's animator: GetBool reads it.
    EXPECT_TRUE(f.runner.anim->GetBool(c.reaction));
    // The wait is 0.5 s, or 30 frames. The 20 frames below end inside it; the 40 after them leave
    // about 30 for running on.
    EXPECT_FLOAT_EQ(f.runner.mover->needWaitToMove(), rival->TimeWaitBeforeMove);
    const float z = f.runner.position().z;
    f.Frames(20);
    EXPECT_FLOAT_EQ(f.runner.position().z, z);  // frozen
    // Called while the runner is still frozen. A second theft or photo would show in the wealth
    // compared at the end.
    f.runner.player->OnAIDisable(rival);        // met again: it has acted already
    f.Frames(40);
    EXPECT_GT(f.runner.position().z, z + 1);  // running on, past the rival
    EXPECT_EQ(f.runner.rich->targetRichPoor(), c.wealth + c.change);
  }
}

// Wealth 90 lets both kinds act. Checking that the full-body parameter stays unset matters as much
// as the "_Top" one, since that reaction belongs to the freeze.
TEST(Rivals, UnderNoBreakWalkEventTheRunnerReactsWithItsUpperBodyAndKeepsRunning) {
  for (bool photographer : {false, true}) {
    RivalRig f;
    f.SetFeature("No_Break_Walk_Event", true);
    AIBase* rival = f.Rival(photographer);
    f.Wealth(90);
    f.runner.player->OnAIDisable(rival);
    EXPECT_TRUE(f.runner.anim->GetBool(photographer ? "SlotMachineWin_Top" : "pickpocket_Top"));
    EXPECT_FALSE(f.runner.anim->GetBool(photographer ? "SlotMachineWin" : "pickpocket"));
    EXPECT_EQ(f.runner.mover->needWaitToMove(), 0);
  }
}

TEST(Rivals, ATheftDuringTheReviveProtectionTakesNothingButStillFreezesTheRunner) {
  RivalRig f;
  AIBase* rival = f.Rival(false);
  // Protection lasts 2 seconds in this rig and no frame runs before the contact, so it cannot
  // expire in between.
  f.runner.rich->Revive();  // the protection starts
  f.Wealth(80);
  ASSERT_TRUE(f.runner.rich->Protected());
  f.runner.player->OnAIDisable(rival);
  // Without the protection this would be 80 - 15 = 65.
  EXPECT_EQ(f.runner.rich->targetRichPoor(), 80);
  EXPECT_TRUE(rival->anim->GetBool("Catch"));
  EXPECT_TRUE(f.runner.anim->GetBool("pickpocket"));
  EXPECT_FLOAT_EQ(f.runner.mover->needWaitToMove(), rival->TimeWaitBeforeMove);
}

// The test calls ActiveObstacle itself in place of a runner entering the zone. The second call,
// after the revive, shows that the platform waits for its trigger again and can be started by it
// once more.
TEST(Rivals, ARevivedRivalIsActiveAgainAndIdlesUntilItsTriggeredPlatformMoves) {
  RivalRig f;
  f.SetFeature("Checkpoints", true);
  engine::SceneObject* zone = f.w.engine.CreateObject("Zone", f.run);
  auto* trigger = zone->AddComponent<TriggerMovingPlatform>();
  MovingPlatform* platform = f.Platform();
  // Set before the platform is activated; otherwise it would start sliding on its own, as in the
  // tests without a trigger.
  platform->triggerMoving = trigger;
  AIBase* rival = f.Rival(true, platform);
  platform->object().SetActive(true);
  f.Frames(5);
  EXPECT_EQ(RivalRig::Speed(rival), 0);  // waiting for the runner
  trigger->ActiveObstacle();
  f.Frames(30);
  EXPECT_EQ(RivalRig::Speed(rival), 1);
  f.Wealth(kPhotographFrom);
  f.runner.player->OnAIDisable(rival);
  ASSERT_FALSE(rival->isActive());

  rival->OnRevive();
  EXPECT_TRUE(rival->isActive());
  EXPECT_FLOAT_EQ(platform->transform().localPosition().x, 0);  // back at its start
  f.Frames(10);
  EXPECT_FALSE(platform->Started());
  EXPECT_EQ(RivalRig::Speed(rival), 0);  // not walking on the spot
  trigger->ActiveObstacle();
  f.Frames(2);
  EXPECT_EQ(RivalRig::Speed(rival), 1);
}

// The feature is left unset here. Wealth 0 makes the contact a mere shrug, which is enough to make
// the rival inactive, and OnRevive must then restore neither the rival nor its platform.
TEST(Rivals, WithoutCheckpointsATouchedRivalStaysInactiveAfterARevive) {
  RivalRig f;
  MovingPlatform* platform = f.Platform();
  AIBase* rival = f.Rival(false, platform);
  platform->object().SetActive(true);
  f.Frames(5);
  f.Wealth(0);
  f.runner.player->OnAIDisable(rival);
  rival->OnRevive();
  EXPECT_FALSE(rival->isActive());
  EXPECT_FALSE(platform->Started());
}

// WealthChangeFor answers without a contact, so one rival can be asked twice. Both thresholds are
// inclusive: 39 brings 0 and 40 brings -15, 59 brings 0 and 60 brings 12.
TEST(Rivals, TheWealthAContactWouldBringFollowsTheKindAndItsThreshold) {
  RivalRig f;
  const AIBase* pickpocket = f.Rival(false);
  const AIBase* photographer = f.Rival(true, nullptr, 2);
  EXPECT_EQ(pickpocket->WealthChangeFor(kStealFrom - 1), 0);
  EXPECT_EQ(pickpocket->WealthChangeFor(kStealFrom), kSteal);
  EXPECT_EQ(photographer->WealthChangeFor(kPhotographFrom - 1), 0);
  EXPECT_EQ(photographer->WealthChangeFor(kPhotographFrom), kPay);
}

}  // namespace
}  // namespace game
