/*
 * Checks how a turn section converts a runner's position into a yaw between the starting yaw and
 * the exit's. Each test builds a fresh fixture and passes positions straight to the section,
 * without running frames. The mover carries state between calls: its verti flag selects z or x as
 * the measured axis, so call order matters.
 */
#include <gtest/gtest.h>

#include "game/level/section.h"
#include "game/runner/move_player.h"
#include "support/run_scene.h"

namespace {

using game::MovePlayer;
using game::Section;
using game::testing::RunWorld;

struct TurnFixture {
  // A live turn section at the origin whose exit is at `exit` with yaw `exitYaw`.
  TurnFixture(glm::vec3 exit, float exitYaw) {
    engine::SceneObject* root = w.engine.CreateObject("turn");
    section = root->AddComponent<Section>();
    engine::SceneObject* end = w.engine.CreateObject("End", root);
    end->transform().SetLocalPosition(exit);
    end->transform().SetLocalEulerAngles({0, exitYaw, 0});
    section->endLevel = &end->transform();
    mover = w.engine.CreateObject("runner")->AddComponent<MovePlayer>();
  }
  RunWorld w;
  Section* section = nullptr;
  MovePlayer* mover = nullptr;
};

TEST(SectionTurn, TheYawFollowsTheProgressTowardTheWrappedExitYaw) {
  TurnFixture f({-10, 0, 10}, 270);
  struct Case {
    float z;
    float yaw;
  };
  // 270 wraps to -90, so z 5 of 10 gives half of it, -45; z -3 is clamped to no progress.
  const Case cases[] = {{-3, 0}, {0, 0}, {5, -45}, {7.5f, -67.5f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(f.section->GetYRotationTurnSection({0, 0, c.z}, 0, *f.mover), c.yaw, 1e-3f)
        << "z " << c.z;
    EXPECT_TRUE(f.mover->verti);
  }
}

TEST(SectionTurn, NinetyNinePercentEndsTheTurnAndTheNextIsMeasuredAlongX) {
  TurnFixture f({10, 0, 10}, 90);
  // Set by hand so that the later false proves the call cleared it.
  f.mover->isTurn = true;
  // 9.95 of 10 is 99.5%, so the yaw snaps to the full 90 instead of 89.55.
  EXPECT_NEAR(f.section->GetYRotationTurnSection({0, 0, 9.95f}, 0, *f.mover), 90, 1e-3f);
  EXPECT_FALSE(f.mover->isTurn);
  EXPECT_FALSE(f.mover->verti);
  // Along x a progress past the exit ends the turn at once.
  f.mover->isTurn = true;
  EXPECT_NEAR(f.section->GetYRotationTurnSection({5, 0, 0}, 0, *f.mover), 45, 1e-3f);
  EXPECT_TRUE(f.mover->isTurn);
  EXPECT_NEAR(f.section->GetYRotationTurnSection({12, 0, 0}, 0, *f.mover), 90, 1e-3f);
  EXPECT_FALSE(f.mover->isTurn);
}

TEST(SectionTurn, AnExitOnTheStartLineKeepsTheStartingYaw) {
  // The exit's z of 0 leaves no distance to measure progress against.
  TurnFixture f({10, 0, 0}, 90);
  for (float z : {0.0f, 5.0f, 50.0f})
    EXPECT_EQ(f.section->GetYRotationTurnSection({3, 0, z}, 12, *f.mover), 12);
  EXPECT_TRUE(f.mover->verti);
}

}  // namespace
