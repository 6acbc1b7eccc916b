// The finish stretch: gates passed at their tier's threshold, the run ending at the first
// gate the wealth does not reach (or at the millionaire gate), the best finish with and
// without "Final_Momentum", zones after the win, lateral control per zone, the turn-around,
// and the score it multiplies.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "game/runner/runner_rig.h"
#include "game/runner/score_controller.h"
#include "game/runner/win_zone.h"

namespace {

using game::WinZone;
using game::testing::Runner;
using game::testing::RunnerRig;

struct Gate {
  std::string tier;
  int mult;
  bool moveActive = false;
};

struct FinishFixture {
  // Gates every 6 units from z = 10; the last one is the millionaire zone.
  explicit FinishFixture(const std::vector<Gate>& gates, int wealth) {
    rig.Track(-5, 200);
    for (std::size_t i = 0; i < gates.size(); ++i) {
      engine::SceneObject* o =
          rig.Box("Zone" + std::to_string(i), "Trigger",
                  {0, 1, 10.0f + 6.0f * static_cast<float>(i)}, {7, 2, 0.5f}, true);
      auto* zone = o->AddComponent<WinZone>();
      zone->doorLevel = gates[i].tier;
      zone->multCurency = gates[i].mult;
      zone->moveActive = gates[i].moveActive;
      zone->millionaire = i + 1 == gates.size();
      zones.push_back(zone);
    }
    runner = rig.BuildRunner();
    runner.player->onWin.Add([this](int mult) { wins.push_back(mult); });
    runner.rich->SetRichPoorValue(wealth, true);
    runner.player->Go();
  }
  // Runs until the runner has won (at most 10 seconds).
  void RunToTheEnd() {
    rig.FramesUntil([&] { return runner.player->Win(); }, 600);
  }
  std::vector<bool> Passed() const {
    std::vector<bool> passed;
    for (const WinZone* zone : zones)
      passed.push_back(zone->passed());
    return passed;
  }
  RunnerRig rig;
  Runner runner;
  std::vector<WinZone*> zones;
  std::vector<int> wins;
};

const std::vector<Gate> kStretch = {
    {"POOR", 1}, {"MIDDLE CLASS", 2}, {"RICH", 4}, {"MILLIONAIRE", 6}, {"MILLIONAIRE", 10}};

TEST(Finish, TheRunnerPassesEveryGateItsTierReachesAndStopsAtTheFirstItCannot) {
  FinishFixture f(kStretch, 40);  // exactly the threshold of MIDDLE CLASS
  f.RunToTheEnd();
  EXPECT_EQ(f.wins, (std::vector<int>{4}));
  EXPECT_EQ(f.Passed(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(f.runner.win->Won());
  EXPECT_EQ(f.runner.win->LastWinZone(), f.zones[2]);
  EXPECT_FALSE(f.runner.player->BestWin());
  EXPECT_TRUE(f.runner.anim->GetBool("good"));  // passing a led gate cheers
  EXPECT_FALSE(f.runner.gauge->object().activeSelf());
  // Once won the runner stops and turns around on the spot.
  const glm::vec3 stop = f.runner.position();
  f.rig.Frames(60);
  EXPECT_EQ(f.runner.position(), stop);
  EXPECT_EQ(f.runner.mover->speed(), 0);
  EXPECT_NEAR(std::abs(f.runner.lean()), 180, 1e-2f);
}

TEST(Finish, AGateTakesItsTollAsItLetsTheRunnerThroughAndTheNextGatesJudgeWhatIsLeft) {
  for (const int toll : {0, 10}) {
    FinishFixture f(kStretch, 85);
    f.zones[0]->toll = toll;
    f.zones[4]->toll = 50;  // the last zone lets no one through: it takes nothing
    f.RunToTheEnd();
    // 85 reaches every gate; 75 stops at the first MILLIONAIRE gate.
    EXPECT_EQ(f.wins, (std::vector<int>{toll == 0 ? 10 : 6})) << toll;
    EXPECT_EQ(f.runner.rich->tmpTargetRichPoor(), 85 - toll) << toll;
  }
}

TEST(Finish, AGateNamingNoTierStopsTheRunner) {
  FinishFixture f({{"POOR", 1}, {"NO SUCH TIER", 3}, {"MILLIONAIRE", 10}}, 70);
  f.RunToTheEnd();
  EXPECT_EQ(f.wins, (std::vector<int>{3}));
  EXPECT_EQ(f.Passed(), (std::vector<bool>{true, false, false}));
}

TEST(Finish, TheBestFinishWithAndWithoutFinalMomentum) {
  struct Case {
    bool momentum;
    int wealth;
    std::vector<int> wins;
    bool best;
    std::vector<bool> passed;
  };
  const Case cases[] = {
      // Without the feature the best finish is reaching MILLIONAIRE: the run ends at the
      // first gate it does not pass... here the millionaire gate, which opens.
      {false, 85, {10}, true, {true, true, true, true, true}},
      // A gate naming a higher tier than MILLIONAIRE would stop it earlier; a tier below
      // MILLIONAIRE stops at the first MILLIONAIRE gate without the best finish.
      {false, 70, {6}, false, {true, true, true, false, false}},
      // With the feature only the millionaire gate counts, and it does not open.
      {true, 85, {10}, true, {true, true, true, true, false}},
      {true, 70, {6}, false, {true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    FinishFixture f(kStretch, c.wealth);
    f.rig.SetFeature("Final_Momentum", c.momentum);
    f.RunToTheEnd();
    EXPECT_EQ(f.wins, c.wins) << c.momentum << " " << c.wealth;
    EXPECT_EQ(f.runner.player->BestWin(), c.best) << c.momentum << " " << c.wealth;
    EXPECT_EQ(f.Passed(), c.passed) << c.momentum << " " << c.wealth;
  }
}

TEST(Finish, StoppingAtAnIntermediateGateWithMillionaireReachedIsTheBestFinish) {
  // A stretch whose middle gate asks for more than the tier table has.
  FinishFixture f({{"POOR", 1}, {"BILLIONAIRE", 5}, {"MILLIONAIRE", 10}}, 90);
  f.RunToTheEnd();
  EXPECT_EQ(f.wins, (std::vector<int>{5}));
  EXPECT_TRUE(f.runner.player->BestWin());
  EXPECT_EQ(f.Passed(), (std::vector<bool>{true, true, false}));  // that gate opens too
}

TEST(Finish, ZonesAfterTheWinAreIgnoredAndTheLateralControlFollowsTheZone) {
  FinishFixture f({{"POOR", 1, true}, {"MIDDLE CLASS", 2}, {"RICH", 4}, {"MILLIONAIRE", 10}}, 45);
  f.rig.w.engine.input().SetScreenSize(540, 960);
  f.runner.swerve->InputDown({270, 300, 0});
  for (int i = 1; i <= 5; ++i) {
    f.runner.swerve->InputMove({270.0f + 10.0f * static_cast<float>(i), 300, 0});
    f.rig.Frames(1);
  }
  ASSERT_TRUE(f.rig.FramesUntil([&] { return f.runner.win->isWinning(); }, 120));
  EXPECT_TRUE(f.runner.win->moveActive());  // the first zone keeps lateral control
  f.rig.Frames(20);
  EXPECT_GT(f.runner.x(), 0.5f);
  f.RunToTheEnd();
  EXPECT_EQ(f.wins, (std::vector<int>{4}));
  EXPECT_FALSE(f.runner.win->moveActive());
  EXPECT_LT(std::abs(f.runner.x()), 0.05f);  // led to the centre line after the second gate
  // Placing the runner in the last zone changes nothing.
  f.runner.root->transform().SetPosition({0, 0, 28});
  f.rig.Frames(5);
  EXPECT_EQ(f.wins.size(), 1u);
  EXPECT_EQ(f.runner.win->LastWinZone(), f.zones[2]);
}

TEST(Score, FollowsReportedValuesAndIsMultipliedOnce) {
  RunnerRig rig;
  auto* score = rig.w.engine.CreateObject("Score", rig.run)->AddComponent<game::ScoreController>();
  using Announced = std::pair<std::int64_t, std::int64_t>;  // the total, the change
  std::vector<Announced> announced;
  score->onScore.Add(
      [&](std::int64_t total, std::int64_t change) { announced.emplace_back(total, change); });
  score->InitScore(20);
  score->UpdateScore(20);  // unchanged: silent
  score->UpdateScore(35);
  score->UpdateScore(12);
  score->IncScore(0);              // an increment always speaks
  score->IncScore(3'000'000'000);  // past the range of an int
  EXPECT_EQ(announced,
            (std::vector<Announced>{{35, 15}, {12, -23}, {12, 0}, {3'000'000'012, 3'000'000'000}}));
  score->InitScore(35);
  score->SetMultCurrency(4);
  EXPECT_EQ(announced.size(), 4u);  // the finish multiplies silently
  EXPECT_EQ(score->Score(), 140);
  EXPECT_EQ(score->multCurrency(), 4);
  score->Reset();
  score->SetMultCurrency(10);
  EXPECT_EQ(score->Score(), 0);  // nothing stays nothing
}

TEST(Score, FinishPickupsPastTheCapAreMultipliedToo) {
  FinishFixture f(kStretch, 95);
  auto* score =
      f.rig.w.engine.CreateObject("Score", f.rig.run)->AddComponent<game::ScoreController>();
  score->InitScore(f.runner.rich->curScore());
  f.runner.rich->onUpdateScore.Add([&](std::int64_t s) { score->UpdateScore(s); });
  f.runner.player->onWin.Add([&](int mult) { score->SetMultCurrency(mult); });
  for (int i = 0; i < 3; ++i)
    f.runner.rich->LooseOrWinMoneyWithFx(10, true);
  EXPECT_EQ(score->Score(), 125);
  f.RunToTheEnd();
  EXPECT_EQ(score->Score(), 1250);
}

}  // namespace
