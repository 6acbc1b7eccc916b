// The core loop through the shipped screens, with taps on their buttons: start, win and
// collect (or multiply through a rewarded video), lose and revive once, and leave a run
// from the pause button.

#include <algorithm>

#include "engine/ui/button.h"
#include "game/save/saved_data_controller.h"
#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "ui/ui_game_over.h"
#include "ui/ui_value_for_gauge_multiply.h"
#include "ui/ui_victory.h"

namespace {

using game::testing::ShippedScreens;
using Strings = std::vector<std::string>;

// Plays whole runs by tapping buttons and follows them through the menu stack, the core state, the
// coin balance and the list of publishing requests. StartRun(), Win() and Lose() bring a run to
// the wanted screen, and the taps then decide how it is left. Ads are answered inside the request
// unless holdAnswers was set beforehand; in that case the flow stays pending until Release(). The
// request list is never cleared within a test, so comparing it also proves that nothing extra was
// asked for.
bool Contains(const Strings& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(ScreenFlow, StartWinCollectBanksTheCoinsAndPreparesTheNextLevel) {
  ShippedScreens f;
  ASSERT_EQ(f.Top(), "MainMenu");
  EXPECT_EQ(f.Get<toolkit::UIIncrementableCounter>("MainMenu/LevelPill/Level").currentValue(), 1);
  f.StartRun();
  f.Frames(15);
  EXPECT_FALSE(f.Visible("MainMenu"));  // the menu's hide animation has ended
  EXPECT_TRUE(f.Visible("InRun/CoreGame/Pause"));

  f.Win(40, 3);
  auto& victory = f.Get<game::UIVictory>("Victory");
  // 40 points times the gate's 3 make 120. The target is compared because the counter may still be
  // rolling towards it when the screen comes up.
  EXPECT_EQ(f.Get<toolkit::UIIncrementableCounter>("Victory/Panel/Score").targetValue, 120);
  EXPECT_TRUE(f.Visible("Victory/Panel/Mult"));
  EXPECT_EQ(f.Get<toolkit::UIIncrementableCounter>("Victory/Panel/Mult").targetValue, 3);
  EXPECT_TRUE(f.Visible("Victory/Panel/Best"));  // 120 is the first best score
  EXPECT_TRUE(f.Visible("Victory/NoThanks"));
  EXPECT_FALSE(f.Visible("Victory/Continue"));
  EXPECT_TRUE(Contains(f.publishing->shownButtons, "multiplyCoins"));

  // Must be set before the tap: otherwise the interstitial would be answered within the request,
  // and the state while leaving could not be observed.
  f.publishing->holdAnswers = true;
  f.Tap("Victory/NoThanks");
  // Credited at once and saved, before the interstitial has even ended.
  EXPECT_EQ(f.app->GetCurrencies(), 120);
  EXPECT_EQ(f.publishing->requests, Strings{"interstitial"});
  EXPECT_GT(f.root->FindPath("Hud/Fly")->transform().childCount(), 2u);  // coins fly
  f.Tap("Victory/NoThanks");  // a second tap while leaving changes nothing
  EXPECT_EQ(f.publishing->requests, Strings{"interstitial"});
  EXPECT_EQ(f.Top(), "Victory");
  f.publishing->Release();
  f.Seconds(victory.collectDuration);
  f.ContinuePastLevelReward();
  EXPECT_EQ(f.Top(), "MainMenu");
  // The index moves from 0 to 1, which the level pill below shows as 2.
  EXPECT_EQ(f.core->CurrentLevelIdx(), 1);
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_WARMUP);
  EXPECT_EQ(f.app->GetCurrencies(), 120);
  EXPECT_EQ(f.Get<toolkit::UIIncrementableCounter>("MainMenu/LevelPill/Level").currentValue(), 2);
  // The saved record already has the coins: a fresh read of the file finds them.
  auto* reread = f.engine.CreateObject("Reread")->AddComponent<game::SavedDataController>();
  EXPECT_EQ(reread->SavedData().inventory.GetCount(game::SavedDataTUType::CURRENCY()), 120);
  f.Seconds(1.5f);
  // The displayed value is compared this time, not the target, so the wait above has to give the
  // counter time to arrive.
  EXPECT_EQ(f.Get<toolkit::UIIncrementableCounter>("Hud/Coins").currentValue(), 120);
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Warning), 0);
}

TEST(ScreenFlow, AWatchedMultiplyVideoBanksTheScoreTimesTheStoppedMultiplierOnce) {
  ShippedScreens f;
  f.StartRun();
  f.Win(40, 3);
  f.Frames(20);  // the gauge swings
  auto& offer = f.Get<game::UIValueForGaugeMultiply>("Victory/Multiply");
  f.publishing->holdAnswers = true;
  f.Tap("Victory/Multiply/Button");
  // Read after the tap, since the result depends on where the swinging gauge was stopped; the
  // checks below work with whatever value came up.
  const std::int64_t multiplier = offer.CurrentMultiplier();
  ASSERT_GE(multiplier, 2);
  f.Frames(10);
  EXPECT_EQ(offer.CurrentMultiplier(), multiplier);  // stopped where it was tapped
  EXPECT_TRUE(f.publishing->requests.empty());       // the stop lingers a moment first
  f.Seconds(offer.delayStayMultiply);
  EXPECT_EQ(f.publishing->requests, Strings{"rewarded:multiplyCoins"});
  f.publishing->Release();
  // The plain 120 is already in the balance from the win, so the video tops it up to the product
  // instead of adding the product to it: a multiplier of 2 gives 240, not 360.
  EXPECT_EQ(f.app->GetCurrencies(), 120 * multiplier);
  f.Get<game::UIVictory>("Victory").CollectAndContinue();  // too late: nothing more
  EXPECT_EQ(f.app->GetCurrencies(), 120 * multiplier);
  f.Seconds(1);
  f.ContinuePastLevelReward();
  EXPECT_EQ(f.Top(), "MainMenu");
  EXPECT_EQ(f.core->CurrentLevelIdx(), 1);
}

TEST(ScreenFlow, ASkippedMultiplyVideoGrantsNothingAndHandsTheButtonsBack) {
  ShippedScreens f;
  f.StartRun();
  f.Win(40, 3);
  f.publishing->watchRewarded = false;
  auto& button = f.Get<engine::ui::Button>("Victory/Multiply/Button");
  f.Tap("Victory/Multiply/Button");
  // The button is locked from the tap until the answer, which covers the short stop before the
  // video is requested. The skipped video must unlock it again, as checked below.
  EXPECT_FALSE(button.interactable);
  f.Seconds(0.5f);
  EXPECT_EQ(f.publishing->requests, Strings{"rewarded:multiplyCoins"});
  EXPECT_EQ(f.app->GetCurrencies(), 120);  // the plain coins, saved with the win; no more
  EXPECT_EQ(f.Top(), "Victory");
  EXPECT_TRUE(button.interactable);
  EXPECT_TRUE(f.Visible("Victory/NoThanks"));
  EXPECT_TRUE(f.Get<game::UIVictory>("Victory").canGetMoney());

  f.Tap("Victory/NoThanks");  // the plain collect still works
  // The balance stays at 120 because the win has already saved these coins; collecting must not
  // pay them a second time.
  EXPECT_EQ(f.app->GetCurrencies(), 120);
}

TEST(ScreenFlow, AZeroScoreVictoryOffersThePlainContinue) {
  ShippedScreens f;
  f.StartRun();
  f.Win(0, 1);
  EXPECT_TRUE(f.Visible("Victory/Continue"));
  EXPECT_FALSE(f.Visible("Victory/NoThanks"));
  EXPECT_FALSE(f.Visible("Victory/Panel/Mult"));  // a multiplier of 1 is not worth showing
  f.Tap("Victory/Continue");
  f.Seconds(1);
  f.ContinuePastLevelReward();
  EXPECT_EQ(f.Top(), "MainMenu");
  EXPECT_EQ(f.app->GetCurrencies(), 0);
}

TEST(ScreenFlow, OneReviveByVideoThenTheSecondLossOnlyOffersTheWayBack) {
  ShippedScreens f;
  f.StartRun();
  f.Lose();
  EXPECT_TRUE(f.Visible("GameOver/Panel/Revive"));
  EXPECT_FALSE(f.Visible("GameOver/Panel/Retry"));
  EXPECT_EQ(f.Get<toolkit::UIIncrementableCounter>("GameOver/Panel/Level").currentValue(), 1);
  EXPECT_TRUE(Contains(f.publishing->shownButtons, "Revive"));

  f.Tap("GameOver/Panel/Revive/Button");
  EXPECT_EQ(f.publishing->requests, Strings{"rewarded:Revive"});
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_STARTED);
  // The core is back in the started state as soon as the video is answered, but the menus need
  // some more frames before the run's screen is on top.
  f.RunUntil([&] { return f.Top() == "CoreGame"; }, 30);
  EXPECT_EQ(f.Top(), "CoreGame");
  f.Frames(15);
  EXPECT_FALSE(f.Visible("GameOver"));

  // Emptied so that the check after the second loss cannot be met by the report from the first
  // one.
  f.publishing->shownButtons.clear();
  f.Lose();
  EXPECT_FALSE(f.Visible("GameOver/Panel/Revive"));
  EXPECT_TRUE(f.Visible("GameOver/Panel/Retry"));
  EXPECT_FALSE(Contains(f.publishing->shownButtons, "Revive"));
  f.Tap("GameOver/Panel/Retry/Button");
  EXPECT_EQ(f.publishing->requests, (Strings{"rewarded:Revive", "interstitial"}));
  f.Frames(20);
  EXPECT_EQ(f.Top(), "MainMenu");
  EXPECT_EQ(f.core->CurrentLevelIdx(), 0);  // the lost level again
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_WARMUP);
}

// Each way of ending the offer gets a fresh scene, because a run allows one revive and an earlier
// case would leave its state behind. The label in the messages is the case's position: 0 for the
// countdown up to 3 for the skipped video.
TEST(ScreenFlow, TheReviveOfferEndsWhenDeclinedOrOverOrWithoutAVideo) {
  enum class End { Countdown, NoThanks, NoVideo, SkippedVideo };
  for (End end : {End::Countdown, End::NoThanks, End::NoVideo, End::SkippedVideo}) {
    ShippedScreens f;
    const auto label = static_cast<int>(end);
    // Set before the loss, so that the game-over screen finds no video from the start. That case
    // therefore needs no action in the switch below: the offer must already be absent.
    f.publishing->rewardedAvailable = end != End::NoVideo;
    f.publishing->watchRewarded = false;
    f.StartRun();
    f.Lose();
    auto& screen = f.Get<game::UIGameOver>("GameOver");
    switch (end) {
      case End::Countdown:
        EXPECT_TRUE(screen.offeringRevive()) << label;
        f.Seconds(f.core->def->maxReviveDuration * 0.5f);
        EXPECT_TRUE(screen.offeringRevive()) << label;
        // With half the time gone about 0.5 of the gauge is left; 0.6 leaves room for frame
        // rounding while still proving that it drains.
        EXPECT_LT(f.Get<toolkit::UIIncrementableGauge>("GameOver/Panel/Revive/Timer").targetValue,
                  0.6f)
            << label;
        // The second half plus a tenth of a second carries the countdown past its end despite
        // rounding to whole frames.
        f.Seconds(f.core->def->maxReviveDuration * 0.5f + 0.1f);
        break;
      case End::NoThanks:
        f.Tap("GameOver/Panel/Revive/NoThanks");
        break;
      case End::NoVideo:
        break;
      case End::SkippedVideo:
        f.Tap("GameOver/Panel/Revive/Button");
        EXPECT_TRUE(screen.offeringRevive()) << label;  // the countdown goes on
        EXPECT_EQ(f.core->CurrentState(), &f.core->GS_GAME_OVER) << label;
        f.Seconds(f.core->def->maxReviveDuration);
        break;
    }
    EXPECT_FALSE(screen.offeringRevive()) << label;
    EXPECT_TRUE(f.Visible("GameOver/Panel/Retry")) << label;
    EXPECT_EQ(f.core->CurrentState(), &f.core->GS_GAME_OVER) << label;
  }
}

TEST(ScreenFlow, ThePauseButtonFreezesTheRunAndLeavesOnlyAfterConfirmAndInterstitial) {
  ShippedScreens f;
  f.StartRun();
  f.Tap("InRun/CoreGame/Pause");
  EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
  EXPECT_EQ(f.Top(), "QuitConfirm");
  // Engine time is scaled, so at a scale of 0 it must stand still while frames keep running. Taps
  // still work because input is handled per frame.
  const float frozenAt = f.engine.time().time();
  f.Frames(10);
  EXPECT_EQ(f.engine.time().time(), frozenAt);

  f.Tap("InRun/QuitConfirm/Panel/No");
  EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_STARTED);
  f.Frames(20);
  EXPECT_FALSE(f.Visible("InRun/QuitConfirm"));
  EXPECT_EQ(f.Top(), "CoreGame");
  EXPECT_TRUE(f.publishing->requests.empty());

  f.Tap("InRun/CoreGame/Pause");
  // Holding the answer exposes the moment between the confirmation and the end of the ad: time
  // already runs at normal speed, yet the run has not been left.
  f.publishing->holdAnswers = true;
  f.Tap("InRun/QuitConfirm/Panel/Yes");
  EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
  EXPECT_EQ(f.publishing->requests, Strings{"interstitial"});
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_STARTED);  // until the ad is over
  f.publishing->Release();
  f.Frames(20);
  EXPECT_EQ(f.Top(), "MainMenu");
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_WARMUP);
  EXPECT_EQ(f.core->CurrentLevelIdx(), 0);
}

// The back key must act like the "No" button, restoring the time scale as well as closing the
// question; otherwise the run would return frozen.
TEST(ScreenFlow, TheBackKeyOnTheQuitQuestionResumesTheRun) {
  ShippedScreens f;
  f.StartRun();
  f.Tap("InRun/CoreGame/Pause");
  f.PressBack();
  EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
  EXPECT_EQ(f.Top(), "CoreGame");
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_STARTED);
}

}  // namespace
