// What --autoplay prints, and the taps that start and leave runs while the scene has no
// screens.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay_report.h"
#include "app/tap_to_play.h"
#include "game/support/run_scene.h"

namespace {

using engine::TouchPhase;
using game::bot::LevelResult;

TEST(AutoplayReport, OneJsonLinePerLevelAndASummary) {
  const LevelResult won{3, "won", 480, 6, 1480, 480, 41.234, 2474};
  const LevelResult lost{4, "lost", 12, 0, 1480, 0, 5.5, 330};
  const auto line = nlohmann::json::parse(app::LevelLine(won));
  EXPECT_EQ(line.dump(), R"({"banked":480,"coins":1480,"frames":2474,"level":3,"multiplier":6,)"
                         R"("result":"won","score":480,"seconds":41.23})");
  EXPECT_EQ(app::LevelLine(won).find('\n'), std::string::npos);
  EXPECT_TRUE(app::LevelLine(won).starts_with(R"({"level":3,"result":"won")"));

  const auto summary = nlohmann::json::parse(app::SummaryLine({won, lost}, 1480, 3000, 0.25));
  EXPECT_EQ(summary["summary"], true);
  EXPECT_EQ(summary["levels"], 2);
  EXPECT_EQ(summary["won"], 1);
  EXPECT_EQ(summary["lost"], 1);
  EXPECT_EQ(summary["coins"], 1480);
  EXPECT_EQ(summary["frames"], 3000);
  EXPECT_EQ(summary["simulatedFramesPerSecond"], 12000.0);
  // No time measured: no rate rather than a division by zero.
  EXPECT_EQ(nlohmann::json::parse(app::SummaryLine({}, 0, 0, 0))["simulatedFramesPerSecond"], 0.0);
}

// A world whose levels are one plain section long, with the application controller.
struct TapWorld : game::testing::RunWorld {
  TapWorld() {
    AddSection("plain", 1);
    Progression().levels = {Level(1, 1, {{1, 1}})};
  }
};

struct TapFixture {
  TapFixture() {
    w.engine.input().SetScreenSize(540, 960);
    taps = app::TapToPlay::ForScene(w.engine);
    scene.RunUntilReady();
  }
  // One frame with the touch in `phase`, then the taps read it.
  void Frame(TouchPhase phase) {
    w.engine.input().InjectTouch(phase, {270, 400});
    w.engine.RunFrame();
    taps->AfterFrame(w.engine);
  }
  void Tap() {
    Frame(TouchPhase::Began);
    Frame(TouchPhase::Ended);
    Frame(TouchPhase::None);
  }
  TapWorld w;
  game::testing::RunScene scene{w, /*withApp=*/true};
  std::unique_ptr<app::TapToPlay> taps;
};

TEST(TapToPlay, ATapStartsTheRunAndAfterItsEndTheNextTapGoesOn) {
  TapFixture f;
  ASSERT_NE(f.taps, nullptr);
  game::CoreController& core = *f.scene.core;
  ASSERT_EQ(core.CurrentState(), &core.GS_WARMUP);
  f.Frame(TouchPhase::Began);  // a press alone starts nothing: the release does
  EXPECT_EQ(core.CurrentState(), &core.GS_WARMUP);
  f.Frame(TouchPhase::Ended);
  EXPECT_EQ(core.CurrentState(), &core.GS_STARTED);

  core.CurrentPlayer()->WinAt(3, false);
  ASSERT_EQ(core.CurrentState(), &core.GS_WON);
  const std::int64_t score = f.scene.score->Score();
  f.Tap();  // too soon after the end: the finish stays on screen
  EXPECT_EQ(core.CurrentState(), &core.GS_WON);
  for (int i = 0; i < 60; ++i)
    f.Frame(TouchPhase::None);
  f.Tap();
  EXPECT_EQ(f.scene.app->GetCurrencies(), score);   // banked
  EXPECT_EQ(core.CurrentState(), &core.GS_WARMUP);  // and on to the next level
  EXPECT_EQ(core.CurrentLevelIdx(), 1);
}

TEST(TapToPlay, AfterAGameOverATapReplaysTheLevelWithoutBanking) {
  TapFixture f;
  game::CoreController& core = *f.scene.core;
  f.Tap();
  ASSERT_EQ(core.CurrentState(), &core.GS_STARTED);
  core.CurrentPlayer()->OnLose();
  ASSERT_EQ(core.CurrentState(), &core.GS_GAME_OVER);
  for (int i = 0; i < 61; ++i)
    f.Frame(TouchPhase::None);
  f.Tap();
  EXPECT_EQ(f.scene.app->GetCurrencies(), 0);
  EXPECT_EQ(core.CurrentState(), &core.GS_WARMUP);
  EXPECT_EQ(core.CurrentLevelIdx(), 0);
}

}  // namespace
