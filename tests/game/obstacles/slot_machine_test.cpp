// Slot machines: the odds at their bounds, the amounts, the look variants, the scenes,
// the hiding with and without "No_Break_Walk_Event", and the return after a revive.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/runner/slot_machine.h"
#include "game/runner/slot_machine_handler.h"
#include "support/track_scene.h"

namespace game {
namespace {

using testing::TrackScene;

struct SlotFixture : TrackScene {
  // Builds a machine at z = 4 whose wins are drawn from 10 to 20 and whose losses are fixed at 5.
  // Everything is set before the activation at the end, because the look is already chosen when
  // this returns.
  SlotMachine* Machine(float prctWin) {
    engine::SceneObject* o = Make("Slot", nullptr, {0, 0, 4});
    auto* m = o->AddComponent<SlotMachine>();
    m->prctWin = prctWin;
    m->minMaxWin = {10, 20};
    m->minMaxLoose = {5, 5};
    m->TimeWaitBeforeMove = 0.5f;
    m->visual = engine.CreateObject("Machine", o);
    m->visualWin = engine.CreateObject("Win", o);
    m->visualLoose = engine.CreateObject("Lose", o);
    m->visualWin->SetActive(false);
    m->visualLoose->SetActive(false);
    // The three lists have the same length, so one look index fits the machine and both scenes.
    for (int i = 0; i < 3; ++i) {
      m->listVisual.emplace_back(engine.CreateObject("Look", m->visual.Get()));
      m->listVisualWin.emplace_back(engine.CreateObject("WinLook", m->visualWin.Get()));
      m->listVisualLoose.emplace_back(engine.CreateObject("LoseLook", m->visualLoose.Get()));
    }
    m->winFX.clip = Sound("slot_win");
    m->LooseFX.clip = Sound("slot_lose");
    Trigger(o, {2, 2.4f, 1.4f});
    o->SetActive(true);
    return m;
  }
};

// The two ends of prctWin are certain results: 0 wins and 100 loses. Forty fresh scenes for each
// make a result that only came up by luck unlikely to pass.
TEST(SlotMachine, PrctWinZeroAlwaysPaysOutAndAHundredNeverDoes) {
  for (float prct : {0.0f, 100.0f}) {
    for (int draw = 0; draw < 40; ++draw) {
      SlotFixture f;
      f.SetFeature("No_Break_Walk_Event", true);
      SlotMachine* m = f.Machine(prct);
      const SlotMachine::Outcome outcome = m->Spin();
      SCOPED_TRACE(prct);
      ASSERT_EQ(outcome.won, prct == 0);
      if (outcome.won) {
        // The upper bound is left out, so a win pays 10 to 19.
        EXPECT_GE(outcome.amount, 10);
        EXPECT_LT(outcome.amount, 20);
      } else {
        // A loss comes back negative: the range {5, 5} gives -5.
        EXPECT_EQ(outcome.amount, -5);  // equal bounds give the bound itself
      }
      // No frame has run since the spin, so the scene and the sound must start within the call
      // itself.
      EXPECT_TRUE(m->visualWin->activeSelf() == outcome.won);
      EXPECT_TRUE(m->visualLoose->activeSelf() != outcome.won);
      EXPECT_EQ(f.TakePlays(), std::vector<std::string>{outcome.won ? "slot_win" : "slot_lose"});
    }
  }
}

TEST(SlotMachine, OneLookVariantIsShownInTheMachineAndBothScenes) {
  SlotFixture f;
  SlotMachine* m = f.Machine(50);
  ASSERT_GE(m->lookIndex(), 0);
  ASSERT_LT(m->lookIndex(), 3);
  for (const auto* list : {&m->listVisual, &m->listVisualWin, &m->listVisualLoose}) {
    // Compares each variant's own flag, since the win and lose scenes above them are still
    // inactive here.
    for (std::size_t i = 0; i < list->size(); ++i)
      EXPECT_EQ((*list)[i]->activeSelf(), static_cast<int>(i) == m->lookIndex());
  }
}

// The wait of 0.5 s is 30 steps of 1/60 s: after 20 frames the machine still shows without the
// feature, and after 32 it is gone.
TEST(SlotMachine, TheMachineHidesAtOnceUnderNoBreakWalkElseAfterTheWait) {
  for (bool noBreak : {true, false}) {
    SlotFixture f;
    f.SetFeature("No_Break_Walk_Event", noBreak);
    SlotMachine* m = f.Machine(0);
    m->Spin();
    SCOPED_TRACE(noBreak);
    EXPECT_EQ(m->visual->activeSelf(), !noBreak);
    f.Frames(20);
    EXPECT_EQ(m->visual->activeSelf(), !noBreak);
    f.Frames(12);
    EXPECT_FALSE(m->visual->activeSelf());
  }
}

TEST(SlotMachine, TheHandlerReportsAMachineOnlyWhileItIsUnusedAndARevivedOneIsReady) {
  SlotFixture f;
  f.SetFeature("Checkpoints", true);
  // A sure loss, so the revive has an open lose scene to close.
  SlotMachine* m = f.Machine(100);
  f.MakeRunner();
  auto* handler = f.runner->AddComponent<SlotMachineHandler>();
  int reported = 0;
  // The spin in this listener leaves the machine used, and that keeps the second pass from being
  // reported.
  handler->onUseSlotMachine.Add([&](SlotMachine* machine) {
    ++reported;
    machine->Spin();
  });
  f.runner->SetActive(true);
  f.RunAlong(0, 7);
  f.RunAlong(0, 7);  // through it again: it is used
  EXPECT_EQ(reported, 1);
  f.controller->onRevive.Raise();  // before its delayed hiding
  EXPECT_FALSE(m->isUse());
  EXPECT_TRUE(m->visual->activeSelf());
  EXPECT_FALSE(m->visualLoose->activeSelf());
  // Longer than the 30 steps of the wait, so a hiding still pending would have happened by now.
  f.Frames(40);
  EXPECT_TRUE(m->visual->activeSelf());  // the pending hiding was called off
}

// The same revive event as above, but the "Checkpoints" feature is not switched on, so the used
// state stays. Spinning directly makes a runner unnecessary.
TEST(SlotMachine, WithoutCheckpointsAUsedMachineStaysUsedAfterARevive) {
  SlotFixture f;
  SlotMachine* m = f.Machine(0);
  m->Spin();
  f.controller->onRevive.Raise();
  EXPECT_TRUE(m->isUse());
}

}  // namespace
}  // namespace game
