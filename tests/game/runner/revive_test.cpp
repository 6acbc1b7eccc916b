// A revive gives the runner a fair restart: whatever it lost in (a loss carpet, a lane it
// was steered into, a stretch after a turn), the revived runner neither loses again at
// once nor inherits the state that made it lose. And a runner with no ground under it
// loses instead of running on for ever.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene_object.h"
#include "game/level/section.h"
#include "game/runner/checkpoints.h"
#include "game/runner/continue_pick_up_zone.h"
#include "game/runner/runner_rig.h"
#include "game/runner/turn_zone.h"

namespace {

using game::testing::Runner;
using game::testing::RunnerRig;

struct ReviveFixture {
  explicit ReviveFixture(bool track = true) {
    rig.w.engine.input().SetScreenSize(540, 960);
    if (track)
      rig.Track(-5, 200);
  }
  void Start() {
    runner = rig.BuildRunner();
    runner.player->Go();
  }
  // A finger pressed at x = 270 and moved right by `dx` pixels over 8 frames (1/48 unit
  // a pixel); it stays down.
  void Drag(float dx) {
    runner.swerve->InputDown({270, 300, 0});
    for (int i = 1; i <= 8; ++i) {
      runner.swerve->InputMove({270 + dx * static_cast<float>(i) / 8, 300, 0});
      rig.Frames(1);
    }
  }
  engine::SceneObject* LossCarpet(float z0, float z1) {
    engine::SceneObject* carpet =
        rig.Box("LossCarpet", "Trigger", {0, 0.6f, (z0 + z1) / 2}, {7, 1.2f, z1 - z0}, true);
    carpet->AddComponent<game::ContinuePickUpZone>()->typeItem = game::TypeItem::Poor;
    return carpet;
  }
  // A right turn whose entry trigger is at z, and its live section.
  game::TurnZone* Turn(float z) {
    game::Section* turn = rig.w.MakeSection("Turn", 0, 1, false, 6, 90);
    turn->endLevel->SetLocalPosition({6, 0, 6});
    engine::SceneObject* section = rig.w.engine.Instantiate(turn->object(), &rig.run->transform());
    section->transform().SetPosition({0, 0, z});
    engine::SceneObject* trigger =
        rig.Box("TurnTrigger", "Trigger", {0, 1, z + 0.5f}, {7, 2, 1}, true);
    auto* zone = trigger->AddComponent<game::TurnZone>();
    zone->section = section->GetComponent<game::Section>();
    return zone;
  }
  void Checkpoint(float z) {
    engine::SceneObject* spot = rig.Box("Checkpoint", "Trigger", {0, 0, z}, {7, 2, 0.5f}, true);
    spot->AddComponent<game::Checkpoints>();
  }
  bool RunUntilLost(int frames) {
    return rig.FramesUntil([&] { return runner.player->isDie(); }, frames);
  }

  RunnerRig rig;
  Runner runner;
};

TEST(Revive, TheRevivedRunnerStartsFreshWhereverItLost) {
  struct Case {
    std::string name;
    std::function<void(ReviveFixture&)> loseThere;
    std::function<void(ReviveFixture&)> check;  // right after the revive
  };
  const Case cases[] = {
      {"in a loss carpet",
       [](ReviveFixture& f) {
         f.rig.SetFeature("Checkpoints", true);
         f.Checkpoint(1);
         f.LossCarpet(3, 13);
         f.Start();
         ASSERT_TRUE(f.RunUntilLost(120));  // 20 wealth drains in a few frames
         // The carpet stops acting on a dead runner at once.
         EXPECT_EQ(f.runner.rich->needUpdateContinueRichPoor(), 0);
         EXPECT_EQ(f.runner.carpets->curZone(), nullptr);
       },
       [](ReviveFixture& f) {
         EXPECT_NEAR(f.runner.position().z, 1.0f, 1e-4f);  // before the carpet
         EXPECT_EQ(f.runner.rich->needUpdateContinueRichPoor(), 0);
         // Back into the carpet under the protection: nothing drains, and the runner gets
         // through alive.
         for (int i = 0; i < 150; ++i) {
           f.rig.Frames(1);
           ASSERT_FALSE(f.runner.player->isDie()) << "frame " << i;
           if (f.runner.rich->Protected()) {
             EXPECT_GE(f.runner.rich->richPoor(), 20) << "frame " << i;
           }
         }
         EXPECT_GT(f.runner.position().z, 13.5f);
       }},
      {"after steering into a lane",
       [](ReviveFixture& f) {
         f.Start();
         f.Drag(96);  // 2 units right, the finger kept down
         f.rig.Frames(30);
         ASSERT_NEAR(f.runner.x(), 2.0f, 0.05f);
         f.runner.player->OnLose();
       },
       [](ReviveFixture& f) {
         EXPECT_EQ(f.runner.swerve->TargetWorldX(), 0.0f);
         f.rig.Frames(30);
         EXPECT_NEAR(f.runner.x(), 0.0f, 1e-4f);  // no glide back into the lane
         // The finger still down steers on from the centre line.
         f.runner.swerve->InputMove({270 + 96 + 48, 300, 0});
         f.rig.Frames(30);
         EXPECT_NEAR(f.runner.x(), 1.0f, 0.05f);
       }},
      {"after a turn",
       [](ReviveFixture& f) {
         f.rig.SetFeature("Checkpoints", true);
         f.Checkpoint(2);
         f.Turn(6);
         f.Start();
         ASSERT_TRUE(f.rig.FramesUntil([&] { return f.runner.mover->isTurn; }, 120));
         ASSERT_TRUE(f.rig.FramesUntil([&] { return !f.runner.mover->isTurn; }, 400));
         ASSERT_FALSE(f.runner.mover->verti);
         f.rig.Frames(20);
         f.runner.player->OnLose();
       },
       [](ReviveFixture& f) {
         EXPECT_NEAR(f.runner.position().z, 2.0f, 1e-4f);  // back at the checkpoint
         EXPECT_TRUE(f.runner.mover->verti);               // the turn state it had there
         EXPECT_FALSE(f.runner.mover->isTurn);
         // The turn zone is armed again: the runner takes the turn a second time instead
         // of running straight off the track.
         ASSERT_TRUE(f.rig.FramesUntil([&] { return f.runner.mover->isTurn; }, 120));
         ASSERT_TRUE(f.rig.FramesUntil([&] { return !f.runner.mover->isTurn; }, 400));
         EXPECT_NEAR(f.runner.root->transform().eulerAngles().y, 90, 1e-3f);
         EXPECT_FALSE(f.runner.mover->verti);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReviveFixture f;
    c.loseThere(f);
    ASSERT_TRUE(f.runner.player->isDie());
    f.runner.player->Revive();
    ASSERT_FALSE(f.runner.player->isDie());
    c.check(f);
  }
}

TEST(Revive, ARunnerWithNoGroundUnderItLosesAfterAMoment) {
  ReviveFixture f(false);
  f.rig.SetFeature("Different_Path", true);
  f.rig.Box("Ground", "Ground", {0, -0.25f, 2.5f}, {7, 0.5f, 15});  // ends at z = 10
  f.Start();
  ASSERT_TRUE(f.RunUntilLost(300));
  const float speed = f.rig.w.Core().player.RunningSpeed;
  const float z = f.runner.position().z;
  // Not at the edge (the seams between pieces get a moment), but soon after it.
  EXPECT_GT(z, 10 + speed * game::MovePlayer::kOffTrackGrace * 0.8f);
  EXPECT_LT(z, 10 + speed * (game::MovePlayer::kOffTrackGrace + 0.2f));
}

}  // namespace
