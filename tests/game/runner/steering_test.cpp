// The runner's steering on a small track: wall probes and their clearance, the drag anchor,
// the lane kept after a release, the lean, freezes, height under "Different_Path", turns
// and where a revive puts the runner.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "game/level/section.h"
#include "game/runner/runner_rig.h"

namespace {

using game::testing::Runner;
using game::testing::RunnerRig;

// 960 px high screen, sensibility 20: one pixel of drag is 1/48 unit.
constexpr float kUnitsPerPixel = 20.0f / 960.0f;

struct SteeringFixture {
  SteeringFixture() {
    rig.w.engine.input().SetScreenSize(540, 960);
    rig.Track(-5, 200);
    runner = rig.BuildRunner();
    runner.player->Go();
  }
  // A finger pressed at x = 270 and moved by `dx` pixels over `frames` frames.
  void Drag(float dx, int frames) {
    runner.swerve->InputDown({270, 300, 0});
    DragFurther(dx, frames, 270);
  }
  void DragFurther(float dx, int frames, float from) {
    for (int i = 1; i <= frames; ++i) {
      fingerX = from + dx * static_cast<float>(i) / static_cast<float>(frames);
      runner.swerve->InputMove({fingerX, 300, 0});
      rig.Frames(1);
    }
  }
  RunnerRig rig;
  Runner runner;
  float fingerX = 270;
};

TEST(Steering, AWallKeepsItsClearanceAndReversingMovesAwayAtOnce) {
  SteeringFixture f;
  f.Drag(400, 40);  // 8.3 units to the right: far past the wall at 3.5
  f.rig.Frames(30);
  EXPECT_TRUE(f.runner.swerve->hitR());
  EXPECT_NEAR(f.runner.swerve->r(), 3.5f - 0.3f, 1e-3f);
  EXPECT_NEAR(f.runner.swerve->TargetWorldX(), 3.2f, 1e-3f);
  EXPECT_NEAR(f.runner.x(), 3.2f, 0.02f);

  // 30 px back is 0.625 units: the runner leaves the wall by that much, with no dead travel.
  f.DragFurther(-30, 3, f.fingerX);
  EXPECT_NEAR(f.runner.swerve->TargetWorldX(), 3.2f - 30 * kUnitsPerPixel, 1e-3f);
  f.rig.Frames(30);
  EXPECT_NEAR(f.runner.x(), 3.2f - 30 * kUnitsPerPixel, 0.02f);

  // The same on the left wall.
  f.DragFurther(-800, 40, f.fingerX);
  f.rig.Frames(30);
  EXPECT_TRUE(f.runner.swerve->hitL());
  EXPECT_NEAR(f.runner.x(), -3.2f, 0.02f);
}

TEST(Steering, WithoutAWallWithinReachTheBoundIsHalfTheTrackWidth) {
  RunnerRig rig;
  rig.w.engine.input().SetScreenSize(540, 960);
  rig.Box("Ground", "Ground", {0, -0.25f, 100}, {20, 0.5f, 210});  // no walls at all
  Runner runner = rig.BuildRunner();
  runner.player->Go();
  runner.swerve->InputDown({0, 0, 0});
  for (int i = 1; i <= 20; ++i) {
    runner.swerve->InputMove({20.0f * static_cast<float>(i), 0, 0});
    rig.Frames(1);
  }
  rig.Frames(30);
  EXPECT_FALSE(runner.swerve->hitR());
  EXPECT_NEAR(runner.x(), 3.0f, 0.02f);
}

TEST(Steering, ABlockAheadClosesTheSideItStandsOn) {
  SteeringFixture f;
  // A block in front of the runner whose centre is right of it: the right side closes at
  // the block's centre, and the left one stays open.
  f.rig.Box("Block", "Wall", {0.4f, 0.6f, 2.5f}, {1.0f, 1.2f, 1.0f});
  f.rig.Frames(1);
  EXPECT_TRUE(f.runner.swerve->hitF());
  EXPECT_NEAR(f.runner.swerve->r(), 0.4f - 0.3f, 1e-3f);
  EXPECT_NEAR(f.runner.swerve->l(), -3.2f, 1e-3f);
  f.Drag(300, 5);
  EXPECT_LE(f.runner.swerve->TargetWorldX(), 0.1f + 1e-3f);
  // Once it is passed, the side opens again.
  f.rig.Frames(30);
  EXPECT_FALSE(f.runner.swerve->hitF());
  EXPECT_NEAR(f.runner.swerve->r(), 3.2f, 1e-3f);
}

TEST(Steering, ReleasingKeepsTheLaneAndTheLeanFollowsTheFinger) {
  SteeringFixture f;
  f.Drag(72, 6);                  // 1.5 units right
  EXPECT_GT(f.runner.lean(), 5);  // leaning into the drag
  f.DragFurther(-24, 3, f.fingerX);
  EXPECT_LT(f.runner.swerve->deltaX(), 0);
  f.rig.Frames(2);
  EXPECT_LT(f.runner.lean(), 0);
  f.runner.swerve->InputUp();
  f.rig.Frames(60);
  EXPECT_EQ(f.runner.swerve->deltaX(), 0);
  EXPECT_NEAR(f.runner.x(), 1.0f, 0.02f);
  EXPECT_NEAR(f.runner.lean(), 0, 0.1f);
  EXPECT_NEAR(f.runner.mover->desiredRotVisual(), 0, 1e-6f);
}

TEST(Steering, AFreezeStopsEverythingAndSteeringResumesWithoutAJump) {
  SteeringFixture f;
  f.Drag(48, 4);  // 1 unit right, finger held
  f.rig.Frames(30);
  f.runner.mover->WaitBeforeMove(0.5f);
  EXPECT_FALSE(f.runner.swerve->canMove());
  const glm::vec3 before = f.runner.position();
  const float xBefore = f.runner.x();
  // The finger keeps moving while the runner is frozen.
  for (int i = 1; i <= 24; ++i) {
    f.runner.swerve->InputMove({318.0f + 4.0f * static_cast<float>(i), 300, 0});
    f.rig.Frames(1);
  }
  EXPECT_EQ(f.runner.position(), before);
  EXPECT_EQ(f.runner.x(), xBefore);
  EXPECT_EQ(f.runner.mover->speed(), 0);
  f.rig.Frames(8);  // the freeze ends (30 steps of 1/60 s)
  EXPECT_TRUE(f.runner.swerve->canMove());
  EXPECT_NEAR(f.runner.swerve->TargetWorldX(), xBefore, 1e-4f);  // from where it is
  EXPECT_GT(f.runner.position().z, before.z);
  // Further movement of the finger counts from there.
  f.runner.swerve->InputMove({414.0f + 48.0f, 300, 0});
  EXPECT_NEAR(f.runner.swerve->TargetWorldX(), xBefore + 1.0f, 1e-3f);
}

TEST(Steering, RunsAtRunningSpeedWithARatioOfOneUnlessPovertySlowsIt) {
  SteeringFixture f;
  f.rig.Frames(61);
  EXPECT_NEAR(f.runner.position().z, 9.0f, 0.2f);
  EXPECT_NEAR(f.runner.mover->speed(), 1.0f, 1e-3f);
  EXPECT_EQ(f.runner.anim->GetFloat("Speed"), f.runner.mover->speed());
  f.runner.rich->SetRichPoorValue(90, true);
  EXPECT_EQ(f.runner.mover->speedRatio, 1.0f);  // slowSpeedWhenPoor is off

  f.rig.w.Core().player.slowSpeedWhenPoor = true;
  f.runner.rich->SetRichPoorValue(50, true);
  EXPECT_NEAR(f.runner.mover->speedRatio, 1.005f, 1e-6f);  // 1 + 50 / 100²
}

// Ground that drops by `drop` at z = 8.
struct DropFixture {
  explicit DropFixture(float drop, bool differentPath) {
    rig.SetFeature("Different_Path", differentPath);
    rig.Box("Top", "Ground", {0, -0.25f, 2}, {7, 0.5f, 14});
    rig.Box("Floor", "Ground", {0, -drop - 0.25f, 40}, {7, 0.5f, 62});
    runner = rig.BuildRunner();
    runner.player->Go();
  }
  RunnerRig rig;
  Runner runner;
};

TEST(Steering, ADeepDropIsGlidedUnderTheUmbrellaAndAShallowOneSnaps) {
  {
    DropFixture f(2.0f, true);
    int glideFrames = 0;
    for (int i = 0; i < 120; ++i) {
      f.rig.Frames(1);
      if (f.runner.umbrella->activeSelf()) {
        ++glideFrames;
        EXPECT_TRUE(f.runner.anim->GetBool("Flying"));
        EXPECT_GT(f.runner.y(), -2.0f);  // on the way down, not on the floor
      }
    }
    EXPECT_GT(glideFrames, 5);  // a glide, not a jump to the floor
    EXPECT_NEAR(f.runner.y(), -2.0f, 1e-4f);
    EXPECT_FALSE(f.runner.umbrella->activeSelf());
    EXPECT_FALSE(f.runner.anim->GetBool("Flying"));
    // The umbrella hangs from the hand with its authored offset.
    EXPECT_EQ(f.runner.umbrella->transform().parent(), &f.runner.hand->transform());
    EXPECT_EQ(f.runner.umbrella->transform().localPosition(), glm::vec3(0, 0.4f, 0.1f));
  }
  {
    DropFixture f(0.4f, true);
    for (int i = 0; i < 120; ++i) {
      f.rig.Frames(1);
      EXPECT_FALSE(f.runner.umbrella->activeSelf());
      const float y = f.runner.y();
      EXPECT_TRUE(std::abs(y) < 1e-5f || std::abs(y + 0.4f) < 1e-5f) << y;  // no in-between
    }
    EXPECT_NEAR(f.runner.y(), -0.4f, 1e-5f);
  }
  {
    DropFixture f(2.0f, false);
    f.rig.Frames(120);
    EXPECT_EQ(f.runner.y(), 0.0f);  // the height never changes without "Different_Path"
    EXPECT_FALSE(f.runner.umbrella->activeSelf());
  }
}

TEST(Steering, ATurnEndsAtNinetyNinePercentOnTheEndYawAndTogglesTheAxis) {
  SteeringFixture f;
  game::Section* turn = f.rig.w.MakeSection("Turn", 0, 1, false, 6, 90);
  turn->endLevel->SetLocalPosition({6, 0, 6});
  engine::SceneObject* section =
      f.rig.w.engine.Instantiate(turn->object(), &f.rig.run->transform());
  section->transform().SetPosition({0, 0, 2});
  auto* live = section->GetComponent<game::Section>();
  f.runner.mover->OnTurn(live);
  EXPECT_TRUE(f.runner.mover->isTurn);
  EXPECT_EQ(f.runner.mover->curStartYTurn(), 0);
  float lastYaw = 0;
  ASSERT_TRUE(f.rig.FramesUntil(
      [&] {
        const float yaw = f.runner.root->transform().eulerAngles().y;
        EXPECT_GE(yaw + 1e-3f, lastYaw);  // the yaw only grows during the turn
        lastYaw = yaw;
        return !f.runner.mover->isTurn;
      },
      400));
  EXPECT_NEAR(f.runner.root->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_FALSE(f.runner.mover->verti);  // the next turn is measured along x
  // The runner now runs along +x, and the camera-facing axis of the model follows.
  const glm::vec3 before = f.runner.position();
  f.rig.Frames(10);
  EXPECT_GT(f.runner.position().x - before.x, 1.0f);
  EXPECT_NEAR(f.runner.position().z, before.z, 1e-3f);
}

TEST(Steering, ARevivePutsTheRunnerBackWhereTheRulesSay) {
  for (bool checkpoints : {false, true}) {
    SteeringFixture f;
    f.rig.SetFeature("Checkpoints", checkpoints);
    f.Drag(96, 8);  // 2 units right
    f.rig.Frames(60);
    f.runner.player->OnLose();
    EXPECT_TRUE(f.runner.player->isDie());
    const glm::vec3 lost = f.runner.position();
    f.rig.Frames(10);
    EXPECT_EQ(f.runner.position(), lost);  // a dead runner does not move
    f.runner.player->Revive();
    EXPECT_FALSE(f.runner.player->isDie());
    EXPECT_EQ(f.runner.x(), 0);  // the moved object restarts on the centre line
    EXPECT_EQ(f.runner.position(), checkpoints ? glm::vec3(0.0f) : lost) << checkpoints;
    f.rig.Frames(30);
    EXPECT_NEAR(f.runner.x(), 0.0f, 1e-4f);  // and stays there (see revive_test.cpp)
  }
}

}  // namespace
