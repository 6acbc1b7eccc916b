// Footsteps: plain steps or heel clicks by the runner's wealth, at most one every minimum
// delay, and none while the runner stands.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/steps_sounds.h"
#include "game/runner/swerve_x_input_handler.h"
#include "support/track_scene.h"

namespace game {
namespace {

using testing::TrackScene;

// The whole runner is put together by hand and activated last, when the player, its movement, its
// wealth and the audio source already point at each other. Swerve input sits on the child that is
// moved.
struct StepsFixture : TrackScene {
  StepsFixture() {
    core.value->player.RunningSpeed = 9;
    engine::SceneObject* root = Make("Runner", run);
    player = root->AddComponent<Player>();
    player->movePlayer = root->AddComponent<MovePlayer>();
    player->richManagePlayer = root->AddComponent<RichManagePlayer>();
    engine::SceneObject* toMove = engine.CreateObject("ToMove", root);
    player->movePlayer->toMove = toMove;
    player->movePlayer->swerveInput = toMove->AddComponent<SwerveXInputHandler>();
    feet = root->AddComponent<toolkit::RandomAudioWithDelay>();
    feet->source = root->AddComponent<engine::AudioSource>();
    // At 0.3 s apart, steps at 0, 0.3, 0.6 and 0.9 make four in one second. If the first comes a
    // little late only three fit, hence the range the test accepts.
    feet->minDelay = 0.3f;
    steps = root->AddComponent<StepsSounds>();
    steps->player = player;
    steps->randomAudio = feet;
    // Heels begin at this tier. Wealth 20 lies below it and 40 has reached it, so the two runs
    // fall on either side.
    steps->minLevelHeelsSound = "RICH";
    steps->normalSteps = {Sound("step")};
    steps->HeelsSteps = {Sound("heel")};
    root->SetActive(true);
  }
  Player* player = nullptr;
  toolkit::RandomAudioWithDelay* feet = nullptr;
  StepsSounds* steps = nullptr;
};

TEST(StepsSounds, ARunningRunnerStepsOnceEveryMinDelayInPlainStepsOrHeelsByItsWealth) {
  for (int wealth : {20, 40}) {
    StepsFixture f;
    // Wealth is set before the runner starts, so all steps of one run should be of the same kind.
    f.player->richManagePlayer->SetRichPoorValue(wealth, true);
    f.Frames(30);  // standing: no steps
    EXPECT_TRUE(f.TakePlays().empty());
    f.player->Go();
    f.Frames(60);
    // The plays are taken once into a local, since both the count and each clip name are checked
    // on the same list.
    const std::vector<std::string> plays = f.TakePlays();
    SCOPED_TRACE(wealth);
    EXPECT_GE(plays.size(), 3u);  // one second at one step every 0.3 s
    EXPECT_LE(plays.size(), 4u);
    for (const std::string& clip : plays)
      EXPECT_EQ(clip, wealth >= 40 ? "heel" : "step");
  }
}

}  // namespace
}  // namespace game
