#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/swerve_x_input_handler.h"

namespace {

using game::SwerveXInputHandler;

struct SwerveFixture {
  SwerveFixture() {
    engine.log().SetStderrEnabled(false);
    engine.input().SetScreenSize(540, 1000);
    swerve = engine.CreateObject("toMove")->AddComponent<SwerveXInputHandler>();
    swerve->sensibility = 20;  // 20 units per 1000 px: 0.02 per pixel
    swerve->trackWidth = 6;
  }
  engine::Engine engine;
  SwerveXInputHandler* swerve = nullptr;
};

TEST(SwerveXInputHandler, TheDragIsAbsoluteFromThePressAndOnlyWhileSteering) {
  SwerveFixture f;
  f.swerve->InputDown({100, 500, 0});
  f.swerve->InputMove({150, 500, 0});
  EXPECT_EQ(f.swerve->TargetWorldX(), 0);  // steering is off before the run
  f.swerve->activeControl(true);           // continues from the finger, no jump
  EXPECT_EQ(f.swerve->TargetWorldX(), 0);
  f.swerve->InputMove({200, 500, 0});
  EXPECT_FLOAT_EQ(f.swerve->TargetWorldX(), 1.0f);
  EXPECT_EQ(f.swerve->deltaX(), 50);
  f.swerve->InputMove({175, 500, 0});
  EXPECT_FLOAT_EQ(f.swerve->TargetWorldX(), 0.5f);
  EXPECT_EQ(f.swerve->deltaX(), -25);
  f.swerve->InputUp();
  EXPECT_EQ(f.swerve->deltaX(), 0);
  EXPECT_FLOAT_EQ(f.swerve->TargetWorldX(), 0.5f);  // the lane is kept
}

TEST(SwerveXInputHandler, PushingPastTheBoundBuildsNoDeadTravel) {
  SwerveFixture f;
  f.swerve->activeControl(true);
  f.swerve->InputDown({0, 0, 0});
  f.swerve->InputMove({400, 0, 0});  // 8 units wanted, the bound is 3
  EXPECT_FLOAT_EQ(f.swerve->TargetWorldX(), 8.0f);
  f.swerve->InputMove({350, 0, 0});  // back by 1 unit: from the bound at once
  EXPECT_FLOAT_EQ(f.swerve->TargetWorldX(), 2.0f);
}

}  // namespace
