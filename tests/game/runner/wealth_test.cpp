// The wealth manager and the looks: the move-toward rule, caps, the danger at zero with and
// without the wait rule and "Die_At_0", continuous zones, threshold zones, the protection
// after a revive, tier changes and the look objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/level/rich_level_object.h"
#include "game/runner/cam_controller.h"
#include "game/runner/runner_rig.h"
#include "game/runner/threshold_rich_zone.h"

namespace {

using game::RichManagePlayer;
using game::TypeItem;
using game::testing::Runner;
using game::testing::RunnerRig;

TEST(WealthMoveToward, StepsByTheTruncatedRateAndReportsWhetherItIsStillMoving) {
  struct Case {
    int value, target, rate;
    float dt;
    int expected;
    bool moving;
  };
  const Case cases[] = {
      {20, 30, 150, 1.0f / 60, 22, true},   // 2.5 units per frame truncate to 2
      {29, 30, 150, 1.0f / 60, 30, false},  // reaches the target: not past it
      {28, 30, 150, 1.0f / 60, 30, false},  // exactly on it
      {30, 20, 150, 1.0f / 60, 28, true},  {21, 20, 150, 1.0f / 60, 20, false},
      {25, 25, 150, 1.0f / 60, 25, true},  // on the target: still "moving"
      {20, 30, 50, 1.0f / 60, 20, true},   // below one unit per frame nothing ever moves
      {30, 20, 59, 1.0f / 60, 30, true},
  };
  for (const Case& c : cases) {
    bool moving = !c.moving;
    EXPECT_EQ(RichManagePlayer::MoveToward(c.value, c.target, c.rate, c.dt, moving), c.expected)
        << c.value << " -> " << c.target << " at " << c.rate;
    EXPECT_EQ(moving, c.moving) << c.value << " -> " << c.target << " at " << c.rate;
  }
}

struct WealthFixture {
  WealthFixture() {
    runner = rig.BuildRunner();
    runner.rich->onChangeMoney.Add([this](float v) { money.push_back(v); });
    runner.rich->onUpdateScore.Add([this](std::int64_t s) { scores.push_back(s); });
    runner.rich->onLose.Add([this] { ++lost; });
    runner.looks->onChangeStatus.Add(
        [this](const game::TypeRich& tier, const glm::vec4&) { tiers.push_back(tier.text); });
    runner.player->Go();
  }
  game::RichManagePlayer& rich() { return *runner.rich; }
  // Frames until the shown wealth stops moving.
  void Settle() {
    rig.FramesUntil([&] { return rich().richPoor() == rich().targetRichPoor(); }, 300);
    rig.Frames(1);
  }
  RunnerRig rig;
  Runner runner;
  std::vector<float> money;
  std::vector<std::int64_t> scores;
  std::vector<std::string> tiers;
  int lost = 0;
};

TEST(Wealth, AGainMovesTheShownWealthFrameByFrameAndIsCappedAtTheMaximum) {
  WealthFixture f;
  EXPECT_EQ(f.rich().richPoor(), 20);
  f.rich().LooseOrWinMoneyWithFx(10, false);
  EXPECT_EQ(f.rich().targetRichPoor(), 30);
  EXPECT_EQ(f.rich().richPoor(), 20);  // the shown value follows frame by frame
  f.rig.Frames(1);
  EXPECT_EQ(f.rich().richPoor(), 22);
  f.Settle();
  EXPECT_EQ(f.rich().richPoor(), 30);
  EXPECT_FALSE(f.rich().needUpdateTargetRichPoor());

  f.rich().LooseOrWinMoneyWithFx(95, false);
  EXPECT_EQ(f.rich().targetRichPoor(), 100);
  EXPECT_EQ(f.scores, (std::vector<std::int64_t>{30, 100}));
  EXPECT_EQ(f.money, (std::vector<float>{10, 95}));  // the screen hears the whole change
  f.Settle();
  EXPECT_EQ(f.rich().richPoor(), 100);
  EXPECT_NEAR(f.runner.anim->GetFloat("Rich"), 1.0f, 1e-6f);
  f.rich().LooseOrWinMoneyWithFx(0, false);
  EXPECT_EQ(f.money.size(), 2u);  // zero is nothing at all
  EXPECT_EQ(f.scores.size(), 2u);
}

TEST(Wealth, FinishPickupsAddToTheScoreBeyondTheCap) {
  WealthFixture f;
  f.rich().LooseOrWinMoneyWithFx(75, false);
  f.rich().LooseOrWinMoneyWithFx(30, true);
  f.rich().LooseOrWinMoneyWithFx(30, true);
  EXPECT_EQ(f.scores, (std::vector<std::int64_t>{95, 125, 155}));
  EXPECT_EQ(f.rich().targetRichPoor(), 155);
  f.Settle();
  EXPECT_EQ(f.rich().richPoor(), 155);
  EXPECT_FLOAT_EQ(f.runner.gauge->targetFill(), 1.0f);  // the bar stays full
}

TEST(Wealth, ARateBelowOneUnitPerFrameNeverMovesTheShownWealth) {
  WealthFixture f;
  f.rig.w.Core().player.SpeedRichPoorValue = 0.5f;  // 50 units per second: 0.83 per frame
  f.rich().LooseOrWinMoneyWithFx(30, false);
  f.rig.Frames(120);
  EXPECT_EQ(f.rich().richPoor(), 20);
  EXPECT_TRUE(f.rich().needUpdateTargetRichPoor());
}

// The danger at zero under each combination of the rules.
TEST(Wealth, ZeroArmsTheDangerOrLosesAsTheRulesSay) {
  struct Case {
    bool gameOverAt0, waitRule, dieAt0;
    int lostAtFirstZero;  // onLose raised when the wealth first shows 0
    bool armed;
  };
  const Case cases[] = {
      {true, true, false, 0, true},  // the first zero only warns
      {true, true, true, 1, false},  // "Die_At_0" loses at once
      {true, false, false, 1, false},
      {false, true, false, 0, false},  // zero is harmless
  };
  for (const Case& c : cases) {
    WealthFixture f;
    f.rig.w.Core().player.gameOverAt0 = c.gameOverAt0;
    f.rig.w.Core().player.ifGameoverWaitOneMoreErrorAt0 = c.waitRule;
    f.rig.SetFeature("Die_At_0", c.dieAt0);
    f.rich().LooseOrWinMoneyWithFx(-30, false);
    f.Settle();
    EXPECT_EQ(f.rich().richPoor(), 0);
    EXPECT_EQ(f.lost, c.lostAtFirstZero) << c.gameOverAt0 << c.waitRule << c.dieAt0;
    EXPECT_EQ(f.rich().nextGameOver(), c.armed);
    EXPECT_EQ(f.runner.player->isDie(), c.lostAtFirstZero > 0);
  }
}

TEST(Wealth, WithTheWaitRuleTheNextLossAtZeroLosesAndAGainDisarms) {
  {
    WealthFixture f;
    f.rich().LooseOrWinMoneyWithFx(-30, false);
    f.Settle();
    ASSERT_TRUE(f.rich().nextGameOver());
    f.rich().LooseOrWinMoneyWithFx(-6, false);
    f.rig.Frames(1);
    EXPECT_EQ(f.lost, 1);
    EXPECT_TRUE(f.runner.player->isDie());
    EXPECT_EQ(f.runner.anim->GetFloat("Speed"), 0);
  }
  {
    WealthFixture f;
    f.rich().LooseOrWinMoneyWithFx(-30, false);
    f.Settle();
    f.rich().LooseOrWinMoneyWithFx(4, false);
    f.Settle();
    EXPECT_FALSE(f.rich().nextGameOver());
    f.rich().LooseOrWinMoneyWithFx(-4, false);
    f.Settle();
    EXPECT_EQ(f.lost, 0);  // armed again, not lost
    EXPECT_TRUE(f.rich().nextGameOver());
  }
}

TEST(Wealth, StayingInALossZoneAtZeroLosesOnTheFollowingFrame) {
  WealthFixture f;
  f.rich().OnEnterContinueZone(TypeItem::Poor);
  EXPECT_EQ(f.rich().needUpdateContinueRichPoor(), -1);
  ASSERT_TRUE(f.rig.FramesUntil([&] { return f.rich().richPoor() == 0; }, 120));
  EXPECT_EQ(f.lost, 0);
  EXPECT_TRUE(f.rich().nextGameOver());
  f.rig.Frames(1);
  EXPECT_EQ(f.lost, 1);
  // The zone's drift reports its change in wealth units, 0 once the wealth is empty.
  ASSERT_GE(f.money.size(), 3u);
  EXPECT_EQ(f.money.front(), -2);
  EXPECT_EQ(f.money.back(), 0);
}

TEST(Wealth, AGainZoneDriftsTheTargetUpUntilItIsLeft) {
  WealthFixture f;
  f.rich().OnEnterContinueZone(TypeItem::Rich);
  f.rig.Frames(10);
  EXPECT_EQ(f.rich().targetRichPoor(), 40);  // 2 units per frame
  f.rich().OnExitContinueItem();
  f.Settle();
  EXPECT_EQ(f.rich().richPoor(), 40);
  // The score follows the drift frame by frame, so the in-run counter ticks with the carpet.
  ASSERT_EQ(f.scores.size(), 10u);
  EXPECT_EQ(f.scores.front(), 22);
  EXPECT_EQ(f.scores.back(), 40);
  f.rig.Frames(10);
  EXPECT_EQ(f.rich().targetRichPoor(), 40);
  EXPECT_EQ(f.scores.size(), 10u);  // nothing more once out of the zone
}

TEST(Wealth, LossesAreIgnoredDuringTheProtectionAfterARevive) {
  WealthFixture f;
  f.rich().LooseOrWinMoneyWithFx(30, false);
  f.Settle();
  f.runner.player->OnLose();
  f.runner.player->Revive();
  EXPECT_EQ(f.rich().richPoor(), 20);  // back at the start at once
  EXPECT_TRUE(f.rich().Protected());
  f.money.clear();
  f.scores.clear();
  f.rich().LooseOrWinMoneyWithFx(-10, false);
  EXPECT_EQ(f.rich().targetRichPoor(), 20);
  EXPECT_TRUE(f.money.empty());
  EXPECT_TRUE(f.scores.empty());
  f.rich().LooseOrWinMoneyWithFx(10, false);  // gains still count
  EXPECT_EQ(f.rich().targetRichPoor(), 30);
  f.rig.Frames(121);  // two seconds later the protection is over
  EXPECT_FALSE(f.rich().Protected());
  f.rich().LooseOrWinMoneyWithFx(-10, false);
  EXPECT_EQ(f.rich().targetRichPoor(), 20);
}

TEST(Wealth, AThresholdZoneJudgesTheShownWealthOnceAndEndsTheRunBelowIt) {
  for (bool gameOverAt0 : {true, false}) {
    WealthFixture f;
    f.rig.w.Core().player.gameOverAt0 = gameOverAt0;
    engine::SceneObject* gate = f.rig.Box("Gate", "Trigger", {0, 1, 5}, {7, 2, 0.5f}, true);
    auto* zone = gate->AddComponent<game::ThresholdRichZone>();
    zone->thresholdToPass = 60;
    f.rig.w.Core().player.SpeedRichPoorValue = 0.6f;  // one unit per frame
    f.rich().LooseOrWinMoneyWithFx(40, false);        // the target reaches 60, the shown value lags
    ASSERT_TRUE(f.rig.FramesUntil([&] { return zone->isUse(); }, 120));
    EXPECT_LT(f.rich().richPoor(), 60);
    EXPECT_EQ(f.lost, 1) << gameOverAt0;
    EXPECT_TRUE(f.runner.player->isDie());
  }
  {
    WealthFixture f;
    engine::SceneObject* gate = f.rig.Box("Gate", "Trigger", {0, 1, 8}, {7, 2, 0.5f}, true);
    auto* zone = gate->AddComponent<game::ThresholdRichZone>();
    zone->thresholdToPass = 20;  // exactly the wealth: passes
    ASSERT_TRUE(f.rig.FramesUntil([&] { return zone->isUse(); }, 120));
    EXPECT_EQ(f.lost, 0);
    f.rich().SetRichPoorValue(0, true);  // a zone judges once: meeting it again does nothing
    f.runner.root->transform().SetPosition({0, 0, 6});
    f.rig.Frames(30);
    EXPECT_EQ(f.lost, 0);
  }
}

// Why a run was lost is kept by the runner (the game over names it, the bot reports it)
// until it revives.
TEST(Wealth, ALostRunKeepsItsCauseUntilARevive) {
  using game::LossCause;
  enum class Step { Pickup, Theft };
  struct Case {
    std::vector<Step> losses;
    LossCause cause;
  };
  const Case cases[] = {
      {{Step::Pickup}, LossCause::Broke},
      {{Step::Theft}, LossCause::Rival},
      {{Step::Theft, Step::Pickup}, LossCause::Broke},  // the last loss before 0 counts
      {{Step::Pickup, Step::Theft}, LossCause::Rival},
  };
  for (const Case& c : cases) {
    WealthFixture f;
    f.rig.w.Core().player.ifGameoverWaitOneMoreErrorAt0 = false;
    EXPECT_EQ(f.runner.player->lossCause(), LossCause::None);
    // Each loss takes 9: the last one brings the wealth to 0.
    f.rich().SetRichPoorValue(9 * static_cast<int>(c.losses.size()), true);
    for (const Step step : c.losses) {
      if (step == Step::Pickup)
        f.rich().LooseOrWinMoneyWithFx(-9, false);
      else
        f.rich().LoseToRival(-9);
    }
    f.Settle();
    ASSERT_EQ(f.lost, 1);
    EXPECT_EQ(f.runner.player->lossCause(), c.cause) << game::LossCauseName(c.cause);
    f.runner.player->Revive();
    EXPECT_EQ(f.runner.player->lossCause(), LossCause::None);
  }
  {
    WealthFixture f;
    engine::SceneObject* gate = f.rig.Box("Gate", "Trigger", {0, 1, 5}, {7, 2, 0.5f}, true);
    gate->AddComponent<game::ThresholdRichZone>()->thresholdToPass = 60;
    ASSERT_TRUE(f.rig.FramesUntil([&] { return f.lost > 0; }, 120));
    EXPECT_EQ(f.runner.player->lossCause(), LossCause::WealthGate);
    EXPECT_STREQ(game::LossCauseName(f.runner.player->lossCause()), "wealthGate");
  }
  {
    WealthFixture f;
    f.runner.player->OnLose(LossCause::Fall);
    f.runner.player->OnLose(LossCause::Broke);  // a dead runner does not lose again
    EXPECT_EQ(f.runner.player->lossCause(), LossCause::Fall);
  }
}

TEST(Wealth, ATierChangeSetsGoodOrBadAndAChangeInsideATierOnlyMovesTheGauge) {
  WealthFixture f;
  EXPECT_EQ(f.runner.looks->lastTypeRich().text, "POOR");
  f.rich().LooseOrWinMoneyWithFx(10, false);  // 30: still POOR
  f.Settle();
  EXPECT_TRUE(f.tiers.empty());
  EXPECT_FALSE(f.runner.anim->GetBool("good"));
  EXPECT_NEAR(f.runner.gauge->targetFill(), 0.3f, 1e-6f);

  f.rich().LooseOrWinMoneyWithFx(15, false);  // 45: MIDDLE CLASS
  f.Settle();
  EXPECT_EQ(f.tiers, (std::vector<std::string>{"MIDDLE CLASS"}));
  EXPECT_TRUE(f.runner.anim->GetBool("good"));
  EXPECT_FALSE(f.runner.anim->GetBool("bad"));
  EXPECT_EQ(f.runner.gauge->statusTxt->text, "MIDDLE CLASS");

  f.rich().LooseOrWinMoneyWithFx(-30, false);  // 15: BROKE, passing through POOR
  f.Settle();
  EXPECT_EQ(f.tiers, (std::vector<std::string>{"MIDDLE CLASS", "POOR", "BROKE"}));
  EXPECT_TRUE(f.runner.anim->GetBool("bad"));
  EXPECT_FALSE(f.runner.anim->GetBool("good"));
  EXPECT_EQ(f.runner.gauge->statusTxt->color, f.rig.w.Core().textByRich.Find(0)->color);
}

// A change of tier is a moment: the character swells and settles back to its exact size,
// its run takes the posture of the new tier, and the camera following it pushes in; a
// change inside a tier does none of it.
TEST(Wealth, ATierChangePunchesTheScaleSetsThePostureAndPushesTheCamera) {
  WealthFixture f;
  engine::SceneObject* rigObject = f.rig.w.engine.CreateObject("CameraRig", f.rig.run);
  auto* camera = rigObject->AddComponent<game::CamController>();
  camera->cam = f.rig.w.engine.CreateObject("Camera", rigObject)->AddComponent<engine::Camera>();
  camera->SetTarget(f.runner.player);
  engine::Transform& visual = f.runner.looks->transform();
  const glm::vec3 rest = visual.localScale();
  f.rig.Frames(1);
  EXPECT_EQ(f.runner.anim->GetFloat("Tier"), 1.0f);  // POOR, second in the table

  f.rich().LooseOrWinMoneyWithFx(5, false);  // 25: still POOR
  f.Settle();
  EXPECT_FALSE(f.runner.looks->punching());
  EXPECT_FALSE(camera->pushing());

  f.rich().LooseOrWinMoneyWithFx(20, false);  // 45: MIDDLE CLASS
  float biggest = 0;
  f.rig.FramesUntil(
      [&] {
        biggest = std::max(biggest, visual.localScale().y / rest.y);
        return f.runner.looks->punching() && camera->pushing();
      },
      120);
  EXPECT_TRUE(camera->pushing());
  EXPECT_EQ(f.runner.anim->GetFloat("Tier"), 2.0f);
  f.rig.FramesUntil(
      [&] {
        biggest = std::max(biggest, visual.localScale().y / rest.y);
        return !f.runner.looks->punching();
      },
      120);
  EXPECT_GT(biggest, 1.0f + f.runner.looks->punchScale * 0.5f);
  EXPECT_LT(biggest, 1.0f + f.runner.looks->punchScale + 1e-3f);
  EXPECT_EQ(visual.localScale(), rest);

  f.rich().LooseOrWinMoneyWithFx(-40, false);  // 5: BROKE, the poorest posture
  f.Settle();
  EXPECT_EQ(f.runner.anim->GetFloat("Tier"), 0.0f);
}

TEST(Wealth, ExactlyTheLooksOfTheCurrentTierAreShown) {
  WealthFixture f;
  auto shown = [&] {
    std::vector<std::string> levels;
    for (const auto& look : f.runner.looks->levelObjects()) {
      if (look->object().activeSelf())
        levels.push_back(look->level);
    }
    return levels;
  };
  EXPECT_EQ(f.runner.looks->levelObjects().size(), 5u);
  EXPECT_EQ(shown(), (std::vector<std::string>{"POOR"}));
  for (int wealth : {0, 59, 60, 100}) {
    f.rich().SetRichPoorValue(wealth, true);
    EXPECT_EQ(shown(), (std::vector<std::string>{f.rig.w.Core().GetTextRich(wealth).text}))
        << wealth;
  }
}

TEST(Wealth, TheGaugeWarnsAtZeroAndShowsTheMaximumFromOneBelowIt) {
  WealthFixture f;
  f.rich().LooseOrWinMoneyWithFx(79, false);
  f.Settle();
  EXPECT_EQ(f.rich().richPoor(), 99);
  f.rig.Frames(60);  // the fill has caught up
  EXPECT_NEAR(f.runner.gauge->fill(), 0.99f, 1e-6f);
  EXPECT_EQ(f.runner.gauge->progressionGauge->localScale().x, f.runner.gauge->fill());
}

}  // namespace
