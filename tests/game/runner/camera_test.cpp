// The camera rig: following the runner (with and without its x), turning with it at once,
// the framing triggers, and the house view with its fog transition.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/math.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/runner/cam_controller.h"
#include "game/runner/runner_rig.h"

namespace {

using game::CamController;
using game::testing::RecordEntry;
using game::testing::Runner;
using game::testing::RunnerRig;

// A house the camera can look at: a position, and a selected room's camera point.
class FakeHouse final : public game::ICamHouseView {
 public:
  engine::Event<>& onRoomChanged() override { return changed; }
  [[nodiscard]] bool HasCurrentRoom() const override { return room.has_value(); }
  [[nodiscard]] std::optional<glm::vec3> CamTarget() const override {
    // A selected room takes precedence; without one the target falls back to the house itself, so
    // this double always has a point to offer.
    return room ? room : std::optional<glm::vec3>(house);
  }
  void Select(std::optional<glm::vec3> point) {
    // The room is stored before the event is raised, so a listener that asks back at once reads
    // the new choice.
    room = point;
    changed.Raise();
  }
  engine::Event<> changed;
  glm::vec3 house{0, 0, -40};
  std::optional<glm::vec3> room;
};

// The animator gets the parameters the camera uses but only one state and no transitions. Nothing
// uses up a trigger, so tests can fire one and read it back later with GetBool.
struct CameraFixture {
  CameraFixture() {
    engine::AnimatorController& c = *controller.value;
    for (const char* name :
         {"Reset", "Go", "Win", "GameOver", "Revive", "ExitShop", "ShopSkin", "ShopPickups"}) {
      engine::AnimatorParameter p;
      p.name = name;
      p.typeName = "trigger";
      c.parameters.push_back(p);
    }
    for (const char* name : {"HouseMode", "RoomMode", "BestWin"}) {
      engine::AnimatorParameter p;
      p.name = name;
      p.typeName = "bool";
      c.parameters.push_back(p);
    }
    engine::AnimatorParameter camNew;
    camNew.name = "CamNew";
    c.parameters.push_back(camNew);
    engine::AnimatorLayer base;
    base.name = "Base";
    base.states.emplace_back().name = "Idle";
    c.layers.push_back(base);
    // Prepare runs once the parameters and the layer are complete; an empty result means the
    // hand-made controller is valid.
    EXPECT_TRUE(c.Prepare().empty());

    engine::Engine& e = rig.w.engine;
    settings = e.CreateObject("Environment")->AddComponent<engine::RenderSettings>();
    settings->fogStart = 35;
    settings->fogEnd = 110;
    rig.Track(-5, 300);
    runner = rig.BuildRunner();
    engine::SceneObject* rigObject = e.CreateObject("CameraRig", rig.run);
    // The rig is switched off while it is assembled, so CamController does not start before its
    // animator is assigned.
    rigObject->SetActive(false);
    cam = rigObject->AddComponent<CamController>();
    engine::SceneObject* camera = e.CreateObject("Camera", rigObject);
    anim = camera->AddComponent<engine::Animator>();
    anim->controller = controller.Ref();
    cam->anim = anim;
    rigObject->SetActive(true);
    cam->SetTarget(runner.player);
    // The runner is moved off the origin before Warmup, so a rig left at its default place would
    // be told apart from one put on the runner.
    runner.root->transform().SetPosition({0, 0, 3});
    cam->Warmup();
  }
  glm::vec3 rigPosition() const { return cam->transform().position(); }
  RunnerRig rig;
  RecordEntry<engine::AnimatorController> controller{"camera/animator"};
  engine::RenderSettings* settings = nullptr;
  Runner runner;
  CamController* cam = nullptr;
  engine::Animator* anim = nullptr;
};

TEST(Camera, WarmupPutsTheRigOnTheRunnerAndResetsTheFraming) {
  for (bool newCam : {false, true}) {
    CameraFixture f;
    f.rig.SetFeature("New_Game_Cam", newCam);
    f.rig.Frames(1);  // the animator is live from its first frame
    // The fixture has already warmed up once, but before the feature was set and the animator had
    // run a frame. This second call is the one under test.
    f.cam->Warmup();
    EXPECT_EQ(f.rigPosition(), glm::vec3(0, 0, 3));
    EXPECT_TRUE(f.anim->GetBool("Reset"));
    EXPECT_FALSE(f.anim->GetBool("HouseMode"));
    EXPECT_EQ(f.anim->GetFloat("CamNew"), newCam ? 1 : 0);
  }
}

TEST(Camera, TheRigFollowsWithALagAndKeepsXZeroWhenItMustNotFollowIt) {
  for (bool followX : {true, false}) {
    CameraFixture f;
    f.cam->followTargetOnX = followX;
    f.rig.w.engine.input().SetScreenSize(540, 960);
    f.runner.player->Go();
    f.runner.swerve->InputDown({270, 0, 0});
    for (int i = 1; i <= 10; ++i) {
      // The finger slides from 270 to 370 over ten frames, on a screen 540 wide, to bring the
      // runner off the centre line.
      f.runner.swerve->InputMove({270.0f + 10.0f * static_cast<float>(i), 0, 0});
      f.rig.Frames(1);
    }
    f.rig.Frames(60);
    const glm::vec3 runnerAt = f.runner.toMove->transform().position();
    // After a further second sideways movement has settled, so x can be compared closely. The
    // runner still moves forward, so z is only held to a range of up to 3 behind.
    EXPECT_NEAR(f.rigPosition().x, followX ? runnerAt.x : 0.0f, 0.05f) << followX;
    EXPECT_LT(f.rigPosition().z, runnerAt.z);  // behind: the follow lags
    EXPECT_GT(f.rigPosition().z, runnerAt.z - 3.0f);
  }
}

TEST(Camera, TheRigTurnsWithTheRunnerAtOnceWhileItsPositionLags) {
  CameraFixture f;
  f.rig.Frames(2);
  // The runner jumps and turns by 90 degrees in one go. After one frame the rotation must match,
  // while the position is still more than 1 away and closes in over the next 120 frames.
  f.runner.root->transform().SetPositionAndRotation({5, 0, 10},
                                                    engine::math::EulerToQuat({0, 90, 0}));
  f.rig.Frames(1);
  EXPECT_LT(
      engine::math::Angle(f.cam->transform().rotation(), f.runner.root->transform().rotation()),
      1e-3f);
  EXPECT_GT(glm::length(f.rigPosition() - glm::vec3(5, 0, 10)), 1.0f);
  f.rig.Frames(120);
  EXPECT_LT(glm::length(f.rigPosition() - glm::vec3(5, 0, 10)), 0.01f);
}

TEST(Camera, APushMovesAlongTheViewAndBackOntoTheFollow) {
  CameraFixture f;
  auto* camera = f.anim->object().AddComponent<engine::Camera>();
  // The camera is pitched by 26 degrees, so a push along its view also changes height. A push
  // along plain z would fail the check in the loop.
  f.anim->object().transform().SetLocalEulerAngles({26, 0, 0});
  f.cam->cam = camera;
  f.rig.Frames(5);
  const glm::vec3 before = f.rigPosition();
  // The view is taken once before the push and serves as the fixed axis for measuring the whole
  // movement.
  const glm::vec3 view = camera->transform().forward();
  f.cam->Push();
  float deepest = 0;
  for (int i = 0; i < 60 && f.cam->pushing(); ++i) {
    f.rig.Frames(1);
    const glm::vec3 moved = f.rigPosition() - before;
    // The dot product gives how far the rig has gone along the view, and the largest value is
    // kept. What remains after removing that part is sideways drift, which must be close to
    // nothing.
    deepest = std::max(deepest, glm::dot(moved, view));
    EXPECT_LT(glm::length(moved - view * glm::dot(moved, view)), 1e-3f);  // along the view
  }
  EXPECT_FALSE(f.cam->pushing());
  // Positions are sampled once a frame, so the furthest point may fall between two samples; the
  // tolerance covers that.
  EXPECT_NEAR(deepest, f.cam->pushDistance, 0.1f);
  f.rig.Frames(1);
  EXPECT_LT(glm::length(f.rigPosition() - before), 1e-3f);
}

// All four phases are fired without a frame between them, and each trigger is still set when it is
// read.
TEST(Camera, ThePhasesFireTheirTriggers) {
  CameraFixture f;
  f.rig.Frames(1);
  f.cam->Go();
  f.cam->GameOver();
  f.cam->Revive();
  f.cam->Win(true);
  for (const char* trigger : {"Go", "GameOver", "Revive", "Win"})
    EXPECT_TRUE(f.anim->GetBool(trigger)) << trigger;
  EXPECT_TRUE(f.anim->GetBool("BestWin"));
  EXPECT_TRUE(f.cam->bestWin());
}

TEST(Camera, EnteringTheShopTwiceLeavesNoPendingExit) {
  CameraFixture f;
  f.rig.Frames(1);
  f.cam->ShopCam("ShopSkin");
  // Nothing uses up the ExitShop trigger here, so it is still pending when the shop opens again.
  // Entering must clear it, or the camera could leave the shop it has just entered.
  f.cam->ExitShop();
  f.cam->ShopCam("ShopPickups");
  EXPECT_FALSE(f.anim->GetBool("ExitShop"));
  EXPECT_TRUE(f.anim->GetBool("ShopPickups"));
}

TEST(Camera, TheHouseViewMovesTheFogAndTheRigAndLeavingRestoresThem) {
  CameraFixture f;
  f.rig.Frames(1);
  f.cam->ExitHouse();  // not in house mode: no fog change
  f.rig.Frames(40);
  EXPECT_EQ(f.settings->fogStart, 35);
  EXPECT_EQ(f.settings->fogEnd, 110);

  FakeHouse house;
  f.cam->EnterHouseMode(&house);
  EXPECT_TRUE(f.anim->GetBool("HouseMode"));
  f.rig.Frames(15);  // a quarter of a second: half way
  // The fog change takes half a second, so 15 frames is the middle: start goes from 35 to 42.5 and
  // end from 110 to 80.
  EXPECT_NEAR(f.settings->fogStart, 35 + (50 - 35) * 0.5f, 1.0f);
  EXPECT_NEAR(f.settings->fogEnd, 110 + (50 - 110) * 0.5f, 2.0f);
  f.rig.Frames(30);
  // Past the end of the change the values are compared exactly, so it must land on its target and
  // not just come near it.
  EXPECT_EQ(f.settings->fogStart, 50);
  EXPECT_EQ(f.settings->fogEnd, 50);
  f.rig.Frames(120);
  EXPECT_LT(glm::length(f.rigPosition() - house.house), 0.01f);

  house.Select(glm::vec3(4, 2, -30));
  EXPECT_TRUE(f.anim->GetBool("RoomMode"));
  f.rig.Frames(120);
  EXPECT_LT(glm::length(f.rigPosition() - glm::vec3(4, 2, -30)), 0.01f);
  // With no room selected the framing leaves room mode, while house mode itself goes on until
  // ExitHouse.
  house.Select(std::nullopt);
  EXPECT_FALSE(f.anim->GetBool("RoomMode"));

  f.cam->ExitHouse();
  EXPECT_FALSE(f.anim->GetBool("HouseMode"));
  f.rig.Frames(45);
  // The fog returns to the values the scene had before the house was entered, so they must be
  // remembered on entry.
  EXPECT_EQ(f.settings->fogStart, 35);
  EXPECT_EQ(f.settings->fogEnd, 110);
  // The house is a separate object with its own event, so leaving must end the subscription;
  // otherwise this selection would set RoomMode during the run view.
  house.Select(glm::vec3(1, 1, 1));  // no longer listened to
  EXPECT_FALSE(f.anim->GetBool("RoomMode"));
}

}  // namespace
