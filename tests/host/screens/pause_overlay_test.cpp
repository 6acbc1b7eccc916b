// The shipped pause overlay: a system pause during a run holds the game still under
// "PAUSED", the return counts three seconds down, then the run goes on as it was; outside
// a run a system pause changes nothing.

#include "engine/engine.h"
#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/widgets/text_wrapper.h"

namespace {

using game::testing::ShippedScreens;

TEST(PauseOverlay, ASystemPauseDuringARunHoldsItUntilTheCountdownEnds) {
  ShippedScreens f;
  f.StartRun();
  f.engine.BroadcastApplicationPause(true);
  f.Idle();
  EXPECT_TRUE(f.Visible("Pause/Panel"));
  EXPECT_FALSE(f.Visible("Pause/Panel/Countdown"));
  EXPECT_EQ(f.engine.time().timeScale(), 0.0f);

  f.engine.BroadcastApplicationPause(false);
  f.Idle();
  EXPECT_TRUE(f.Visible("Pause/Panel/Countdown"));
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("Pause/Panel/Countdown").text(), "Back in 3");
  f.Seconds(1.0f);
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("Pause/Panel/Countdown").text(), "Back in 2");
  EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
  f.Seconds(2.1f);
  EXPECT_FALSE(f.Visible("Pause/Panel"));
  EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_STARTED);
}

TEST(PauseOverlay, OutsideARunAPauseChangesNothing) {
  ShippedScreens f;
  f.engine.BroadcastApplicationPause(true);
  f.Idle();
  EXPECT_FALSE(f.Visible("Pause/Panel"));
  EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
  f.StartRun();
  f.Lose();
  f.engine.BroadcastApplicationPause(true);
  f.Idle();
  EXPECT_FALSE(f.Visible("Pause/Panel")) << "the game-over screen is not a run";
}

}  // namespace
