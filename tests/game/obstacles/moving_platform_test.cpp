// Moving platforms and obstacles: their timings per mode, the direction of travel, start
// delays, trigger starts and resets, rotations and kinematic bodies. One frame is one
// physics step of 1/60 s here.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "game/runner/moving_platform.h"
#include "game/runner/trigger_moving_platform.h"
#include "support/track_scene.h"

namespace game {
namespace {

using testing::TrackScene;

constexpr float kNear = 0.08f;  // a little over half a step of travel at 4 units per second

struct PlatformFixture : TrackScene {
  // A platform at the origin moving by (4, 0, 0) in `duration` seconds (linear).
  MovingPlatform* Platform(float duration, bool pingpong, bool oneLoop) {
    engine::SceneObject* o = Make("Platform");
    auto* p = o->AddComponent<MovingPlatform>();
    p->moveDuration = duration;
    p->moveDelta = {4, 0, 0};
    p->pingpong = pingpong;
    p->oneLoop = oneLoop;
    return p;
  }
  static float X(const MovingPlatform* p) { return p->transform().localPosition().x; }
  static float Yaw(const MovingPlatform* p) {
    float yaw = p->transform().localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
};

TEST(MovingPlatform, PingPongGoesOutAndBackInDSecondsEachAndTheDirectionFlipsAtBothEnds) {
  PlatformFixture f;
  MovingPlatform* p = f.Platform(1, true, false);
  p->object().SetActive(true);
  f.Frames(30);
  EXPECT_NEAR(PlatformFixture::X(p), 2, kNear);
  EXPECT_GT(p->curLookDir().x, 0);
  f.Frames(30);
  EXPECT_NEAR(PlatformFixture::X(p), 4, kNear);
  f.Frames(1);
  EXPECT_LT(p->curLookDir().x, 0);  // on the way back
  f.Frames(29);
  EXPECT_NEAR(PlatformFixture::X(p), 2, kNear);
  f.Frames(31);
  EXPECT_NEAR(PlatformFixture::X(p), 0, kNear);
  EXPECT_GT(p->curLookDir().x, 0);  // outward again
  f.Frames(30);
  EXPECT_NEAR(PlatformFixture::X(p), 2, kNear);  // and it repeats
  EXPECT_FLOAT_EQ(p->curLookDir1().x, 4);
  EXPECT_FLOAT_EQ(p->curLookDir2().x, -4);
}

TEST(MovingPlatform, OneWayLoopsJumpBackAndOneLoopStopsWhereItsCycleEnds) {
  struct Case {
    bool pingpong;
    bool oneLoop;
    float at55;   // x after 55 steps
    float at65;   // after 65
    float at200;  // after 200
  };
  // (The one-way loop's later cycles are checked by the next test.)
  for (const Case c : {Case{false, false, 3.67f, 0.3f, -1}, Case{false, true, 3.67f, 4, 4},
                       Case{true, true, 3.67f, 3.67f, 0}}) {
    PlatformFixture f;
    MovingPlatform* p = f.Platform(1, c.pingpong, c.oneLoop);
    p->object().SetActive(true);
    SCOPED_TRACE(::testing::Message() << "pingpong " << c.pingpong << " oneLoop " << c.oneLoop);
    f.Frames(55);
    EXPECT_NEAR(PlatformFixture::X(p), c.at55, kNear);
    f.Frames(10);
    EXPECT_NEAR(PlatformFixture::X(p), c.at65, kNear);
    f.Frames(135);
    if (c.at200 >= 0) {
      EXPECT_NEAR(PlatformFixture::X(p), c.at200, kNear);
    }
  }
}

TEST(MovingPlatform, AOneWayLoopRestartsFromItsStartWithTheSamePeriodEveryCycle) {
  PlatformFixture f;
  MovingPlatform* p = f.Platform(1, false, false);
  p->object().SetActive(true);
  std::vector<int> jumps;  // the steps at which the platform went back to its start
  float last = 0;
  for (int step = 1; step <= 250; ++step) {
    f.Frames(1);
    const float x = PlatformFixture::X(p);
    if (x < last) {
      EXPECT_NEAR(x, 0, 1e-4) << step;  // right back at the start, not part of the way
      jumps.push_back(step);
    }
    last = x;
  }
  ASSERT_EQ(jumps.size(), 4u);
  EXPECT_NEAR(jumps[0], 60, 1);
  for (std::size_t i = 1; i < jumps.size(); ++i)
    EXPECT_EQ(jumps[i] - jumps[i - 1], jumps[0]);
}

TEST(MovingPlatform, TheStartDelayIsServedOncePerCreationAndAResetKeepsItServed) {
  PlatformFixture f;
  MovingPlatform* p = f.Platform(1, true, false);
  p->delayBeforeStart = 0.5f;
  p->object().SetActive(true);
  f.Frames(30);
  EXPECT_FLOAT_EQ(PlatformFixture::X(p), 0);
  EXPECT_TRUE(p->Started());
  f.Frames(16);
  EXPECT_NEAR(PlatformFixture::X(p), 1, kNear);
  p->ResetMovingPlatform();
  EXPECT_FLOAT_EQ(PlatformFixture::X(p), 0);
  EXPECT_FALSE(p->Started());
  f.Frames(5);
  EXPECT_FLOAT_EQ(PlatformFixture::X(p), 0);  // stopped until started again
  p->Activate(true);
  f.Frames(15);
  EXPECT_NEAR(PlatformFixture::X(p), 1, kNear);  // at once, no second delay
}

TEST(MovingPlatform, ATriggeredPlatformWaitsForTheRunnerAndAgainAfterAReset) {
  PlatformFixture f;
  f.MakeRunner();
  f.runner->AddComponent<TriggerMovingPlatformHandler>();
  f.runner->SetActive(true);
  engine::SceneObject* zone = f.Make("Zone", nullptr, {0, 0, 5});
  TrackScene::Trigger(zone, {6, 2, 0.8f});
  auto* trigger = zone->AddComponent<TriggerMovingPlatform>();
  engine::SceneObject* sign = f.Make("Sign");
  sign->SetActive(true);
  trigger->_ListObjectToDisable = {sign};
  zone->SetActive(true);
  MovingPlatform* p = f.Platform(1, true, false);
  p->transform().SetLocalPosition({0, 0, 20});
  p->triggerMoving = trigger;
  p->object().SetActive(true);
  f.RunAlong(0, 4);
  EXPECT_FALSE(p->Started());
  EXPECT_FLOAT_EQ(PlatformFixture::X(p), 0);
  f.RunAlong(4.15f, 6);
  EXPECT_TRUE(p->Started());
  EXPECT_FALSE(sign->activeSelf());
  const float started = PlatformFixture::X(p);
  EXPECT_GT(started, 0);
  f.Frames(15);
  EXPECT_NEAR(PlatformFixture::X(p) - started, 1, kNear);
  p->ResetMovingPlatform();
  p->ActivatePlateforme(true);  // a triggered platform only starts from its trigger
  f.Frames(10);
  EXPECT_FLOAT_EQ(PlatformFixture::X(p), 0);
  f.RunTo(-5);
  f.RunAlong(4, 6);
  EXPECT_TRUE(p->Started());
}

TEST(MovingPlatform, RotationsReverseInPingPongAndRestartOneWay) {
  struct Case {
    bool pingpong;
    float at59;
    float at61;
    float at120;
  };
  for (const Case c : {Case{true, 88.5f, 88.5f, 0}, Case{false, 88.5f, 1.5f, 88.5f}}) {
    PlatformFixture f;
    MovingPlatform* p = f.Platform(0, c.pingpong, false);
    p->moveRotationDuration = 1;
    p->rotationDelta = {0, 90, 0};
    p->object().SetActive(true);
    SCOPED_TRACE(c.pingpong);
    f.Frames(59);
    EXPECT_NEAR(PlatformFixture::Yaw(p), c.at59, 1.6f);
    f.Frames(2);
    EXPECT_NEAR(PlatformFixture::Yaw(p), c.at61, 1.6f);
    f.Frames(59);
    EXPECT_NEAR(PlatformFixture::Yaw(p), c.at120, 1.6f);
    EXPECT_FLOAT_EQ(PlatformFixture::X(p), 0);  // rotation alone does not move it
  }
}

TEST(MovingPlatform, ABodyToMoveIsMovedThroughThePhysicsWorld) {
  PlatformFixture f;
  MovingPlatform* p = f.Platform(1, true, false);
  p->transform().SetLocalPosition({-2, 0, 3});
  p->bodyToMove = p->object().AddComponent<engine::Rigidbody>();
  p->object().AddComponent<engine::BoxCollider>();  // a body moves its colliders
  p->object().SetActive(true);
  f.Frames(31);
  // The kinematic move of a step lands at the next step.
  EXPECT_NEAR(p->transform().position().x, 0, kNear);
  EXPECT_FLOAT_EQ(p->transform().position().z, 3);
  EXPECT_FLOAT_EQ(p->p1().x, -2);
  EXPECT_FLOAT_EQ(p->P2().x, 2);
}

TEST(MovingPlatform, AResetPutsBackTheBodyItMovesAndLeavesItsOwnPlaceAlone) {
  PlatformFixture f;
  MovingPlatform* p = f.Platform(1, true, false);
  p->local = true;
  p->transform().SetLocalPosition({0, 0, 3});
  engine::SceneObject* cart = f.engine.CreateObject("Cart", &p->object());
  cart->transform().SetLocalPosition({-2, 0, 0});
  p->bodyToMove = cart->AddComponent<engine::Rigidbody>();
  cart->AddComponent<engine::BoxCollider>();
  p->object().SetActive(true);
  f.Frames(31);
  ASSERT_NEAR(cart->transform().localPosition().x, 0, kNear);
  p->ResetMovingPlatform();
  f.Frames(1);  // a move asked for before the reset must not land after it
  EXPECT_FLOAT_EQ(cart->transform().localPosition().x, -2);
  EXPECT_FLOAT_EQ(p->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(p->transform().localPosition().z, 3);
  p->Activate(true);
  f.Frames(16);
  EXPECT_NEAR(cart->transform().localPosition().x, -1, kNear);  // the path starts over there
}

// A rival runner riding a platform.
class RiderDouble final : public engine::Component, public IPlatformRider {
 public:
  void StopAI() override { ++stops; }
  int stops = 0;
};

TEST(MovingPlatform, StoppingItsRidersReachesEveryAttachedRiderAndNothingElse) {
  PlatformFixture f;
  MovingPlatform* p = f.Platform(1, true, false);
  p->object().SetActive(true);
  auto* first = f.engine.CreateObject("Pickpocket")->AddComponent<RiderDouble>();
  auto* second = f.engine.CreateObject("Photographer")->AddComponent<RiderDouble>();
  p->AttachAI(first);
  p->AttachAI(second);
  p->AttachAI(f.engine.CreateObject("Prop")->AddComponent<engine::BoxCollider>());  // no rider
  p->AttachAI(nullptr);
  p->StopAllAI();
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(second->stops, 1);
}

}  // namespace
}  // namespace game
