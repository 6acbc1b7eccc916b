// The steering bot on a small level whose rows put a bad item on the centre line: a runner
// that never steers loses there, the bot collects the good items and ends at the top gate;
// a weaker bot does worse. The finger it plays is a real one: a press, drags, a release.

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_state.h"
#include "engine/scene/scene_object.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/swerve_x_input_handler.h"
#include "host/bot/autoplay_session.h"
#include "host/bot/bot_level.h"
#include "host/bot/finger.h"
#include "host/bot/track_map.h"

namespace {

using game::bot::AutoplaySession;
using game::bot::BotOptions;
using game::bot::LevelResult;
using game::testing::BotLevel;

// Plays one level of the fixture with the bot and returns its result.
LevelResult PlayOne(BotLevel& level, float skill) {
  AutoplaySession session(level.w.engine, 1, BotOptions{skill, 7});
  while (session.BeforeFrame())
    level.w.engine.RunFrame();
  EXPECT_EQ(session.results().size(), 1u);
  return session.results().empty() ? LevelResult{} : session.results().front();
}

TEST(SteeringBot, ARunnerThatNeverSteersLosesOnTheCentreLineAndTheBotWinsHigh) {
  {
    BotLevel level;
    ASSERT_TRUE(level.RunUntil([&] { return level.scene->core->IsReadyToPlay(); }, 300));
    level.scene->app->Go();
    game::CoreController& core = *level.scene->core;
    ASSERT_TRUE(level.RunUntil([&] { return core.CurrentState() != &core.GS_STARTED; }, 3000));
    EXPECT_EQ(core.CurrentState(), &core.GS_GAME_OVER);  // nobody touched the screen
  }
  {
    BotLevel level;
    const LevelResult r = PlayOne(level, 1.0f);
    EXPECT_EQ(r.result, "won");
    // Every good item and no bad one: 20 + 12 x 4 = 68, RICH, through to the last zone (x10).
    EXPECT_EQ(r.multiplier, 10);
    EXPECT_EQ(r.score,
              (20 + BotLevel::kSections * BotLevel::kRowsPerSection * BotLevel::kGood) * 10);
    EXPECT_EQ(r.coins, r.score);  // banked
    EXPECT_GT(r.frames, 0);
    EXPECT_NEAR(r.seconds, static_cast<double>(r.frames) / 60.0, 0.05);
  }
}

TEST(SteeringBot, ALessSkilledBotCollectsLess) {
  BotLevel best;
  const LevelResult skilled = PlayOne(best, 1.0f);
  BotLevel worst;
  const LevelResult clumsy = PlayOne(worst, 0.0f);
  EXPECT_EQ(skilled.result, "won");
  EXPECT_TRUE(clumsy.result == "lost" || clumsy.score < skilled.score)
      << clumsy.result << " " << clumsy.score;
}

TEST(SteeringBot, AfterALossTheSameLevelIsPlayedAgainAndCounted) {
  BotLevel level(/*threshold=*/100);  // a threshold no run reaches before the finish
  AutoplaySession session(level.w.engine, 2, BotOptions{1.0f, 7});
  std::vector<LevelResult> lines;
  session.onLevel = [&](const LevelResult& r) { lines.push_back(r); };
  while (session.BeforeFrame())
    level.w.engine.RunFrame();
  ASSERT_EQ(lines.size(), 2u);
  for (const LevelResult& r : lines) {
    EXPECT_EQ(r.level, 0);  // a lost level is replayed
    EXPECT_EQ(r.result, "lost");
    EXPECT_EQ(r.multiplier, 0);
  }
  EXPECT_EQ(session.won(), 0);
  EXPECT_EQ(session.lost(), 2);
}

TEST(SteeringBot, ARichRunnerIsSteeredIntoPhotographersAndAwayFromPickpockets) {
  // The pickpocket stands on a good item: a bot blind to rivals would take both.
  for (BotLevel::Rival rival : {BotLevel::Rival::Photographer, BotLevel::Rival::Pickpocket}) {
    const bool photo = rival == BotLevel::Rival::Photographer;
    SCOPED_TRACE(photo ? "photographer" : "pickpocket");
    BotLevel level(0, rival);
    const LevelResult r = PlayOne(level, 1.0f);
    EXPECT_EQ(r.result, "won");
    EXPECT_EQ(level.RivalsTouched(), photo ? BotLevel::kSections : 0);
  }
}

TEST(TrackMap, AnotherWarmupOfTheSameLevelLeavesTheMapStale) {
  BotLevel level;
  game::CoreController& core = *level.scene->core;
  ASSERT_TRUE(level.RunUntil([&] { return core.IsReadyToPlay(); }, 300));
  game::bot::TrackMap map;
  EXPECT_TRUE(map.Stale(core));  // never built
  map.Build(core);
  EXPECT_FALSE(map.Stale(core));
  core.Warmup(core.CurrentLevelIdx());
  ASSERT_FALSE(core.IsReadyToPlay());
  ASSERT_TRUE(level.RunUntil([&] { return core.IsReadyToPlay(); }, 300));
  // The same level with as many sections: only the sections themselves tell it apart.
  ASSERT_EQ(static_cast<int>(core.CurrentSections().size()), map.sectionCount());
  EXPECT_TRUE(map.Stale(core));
  map.Build(core);
  EXPECT_FALSE(map.Stale(core));
}

struct FingerFixture {
  FingerFixture() {
    engine.log().SetStderrEnabled(false);
    engine.input().SetScreenSize(540, 960);
    swerve = engine.CreateObject("ToMove")->AddComponent<game::SwerveXInputHandler>();
    swerve->trackWidth = 100;  // no bound in the way
    swerve->activeControl(true);
  }
  // One frame of the finger toward `wanted`, fed to the input as the input controller would.
  engine::TouchPhase Step(float wanted) {
    finger.Drive(engine.input(), *swerve, wanted);
    const engine::Touch& t = engine.input().touch();
    const glm::vec3 p(t.position.x, t.position.y, 0);
    if (t.phase == engine::TouchPhase::Began)
      swerve->InputDown(p);
    else if (t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary)
      swerve->InputMove(p);
    else if (t.phase == engine::TouchPhase::Ended)
      swerve->InputUp();
    // The runner follows the target (the smooth mover's part in the game).
    swerve->transform().SetLocalPosition({swerve->TargetWorldX(), 0, 0});
    return t.phase;
  }
  engine::Engine engine;
  game::SwerveXInputHandler* swerve = nullptr;
  game::bot::Finger finger;
};

TEST(SteeringBot, TheFingerPressesDragsToTheTargetAndRegripsAtTheScreenEdge) {
  FingerFixture f;
  EXPECT_EQ(f.Step(2.0f), engine::TouchPhase::Began);
  EXPECT_EQ(f.Step(2.0f), engine::TouchPhase::Moved);
  EXPECT_NEAR(f.swerve->TargetWorldX(), 2.0f, 1e-3f);  // 96 px at 1/48 unit per pixel
  EXPECT_EQ(f.Step(2.0f), engine::TouchPhase::Stationary);
  // Far to the right: the finger drags to the edge of the screen, lifts, presses again in
  // the middle, and the target goes on from where it was.
  std::vector<engine::TouchPhase> phases;
  for (int i = 0; i < 8 && std::abs(f.swerve->TargetWorldX() - 9.0f) > 1e-3f; ++i)
    phases.push_back(f.Step(9.0f));
  EXPECT_NEAR(f.swerve->TargetWorldX(), 9.0f, 1e-3f);
  EXPECT_EQ(phases, (std::vector<engine::TouchPhase>{
                        engine::TouchPhase::Moved, engine::TouchPhase::Ended,
                        engine::TouchPhase::Began, engine::TouchPhase::Moved}));
  EXPECT_GE(f.finger.position().x, 4.0f);  // it never leaves the screen
  EXPECT_LE(f.finger.position().x, 536.0f);
  f.finger.Lift(f.engine.input());
  EXPECT_EQ(f.engine.input().touch().phase, engine::TouchPhase::Ended);
  EXPECT_FALSE(f.finger.down());
}

}  // namespace
