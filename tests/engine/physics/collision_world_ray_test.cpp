/*
 * These tests cast rays through a CollisionWorld and check which collider is hit, at what
 * distance, and with which normal, user value and body. LaneTest lays out three boxes on the x
 * axis so that layer masks, triggers and edits each change the nearest hit in a predictable way;
 * the other tests build their own scenes on the bare fixture. Adding, removing, enabling,
 * relayering and switching the trigger flag show in the next ray at once, while a pose given to
 * SetPose waits for Step. Expected distances are worked out by hand from centre and half size, so
 * changing a position or size means changing them too.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collision_world.h"
#include "engine/physics/world_fixture.h"

namespace engine::physics {
namespace {

using testing::At;
using testing::BoxDesc;
using testing::CapsuleDesc;
using testing::OnBody;
using testing::SphereDesc;
using testing::Trigger;
using testing::WithUser;
using testing::WorldTest;

// Layer numbers as in content/physics/layers.json.
constexpr int kGround = 1;
constexpr int kWall = 2;
constexpr int kItem = 6;
// Turns a layer number into its mask bit, so kWall (2) gives 4. The shift is defined for layers 0
// to 31 only.
constexpr std::uint32_t Bit(int layer) {
  return 1u << layer;
}

const glm::vec3 kOrigin(0.0f);
const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr float kTolerance = 1e-5f;

// Compares each axis separately, so a failure names the component that is off.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A lane along +x: a coin trigger at 2, a ground block at 4, a wall at 6 (all unit boxes).
class LaneTest : public WorldTest {
 protected:
  // The colliders go in without a Step, and the tests below cast at once, so a newly added
  // collider must be visible to rays straight away. The user values 1, 2 and 3 tell the boxes
  // apart in a hit.
  LaneTest() {
    coin = AddOk(WithUser(Trigger(BoxDesc(glm::vec3(1.0f), kItem)), 1), At({2.0f, 0, 0}));
    ground = AddOk(WithUser(BoxDesc(glm::vec3(1.0f), kGround), 2), At({4.0f, 0, 0}));
    wall = AddOk(WithUser(BoxDesc(glm::vec3(1.0f), kWall), 3), At({6.0f, 0, 0}));
  }
  ColliderId coin = kNoCollider;
  ColliderId ground = kNoCollider;
  ColliderId wall = kNoCollider;
};

TEST_F(LaneTest, WallMaskPassesThroughTriggerAndGroundToTheWall) {
  const std::optional<RayHit> hit = world.RayCast(kOrigin, kRight, 100.0f, Bit(kWall));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  EXPECT_EQ(hit->user, 3u);
  // The wall was added without OnBody, so its hit carries body 0.
  EXPECT_EQ(hit->body, 0u);
  // The wall is centred at 6 with half size 0.5, so its near face lies at 5.5 and its normal
  // points back at the ray.
  EXPECT_NEAR(hit->distance, 5.5f, kTolerance);
  ExpectVec(hit->point, {5.5f, 0.0f, 0.0f});
  ExpectVec(hit->normal, {-1.0f, 0.0f, 0.0f});
}

TEST_F(LaneTest, TriggersAreNeverHitEvenWhenTheirLayerIsInTheMask) {
  const std::optional<RayHit> hit = world.RayCast(kOrigin, kRight, 100.0f, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground);
  EXPECT_NEAR(hit->distance, 3.5f, kTolerance);
  // The coin is the one collider on the item layer, so this mask leaves nothing solid to hit. The
  // empty mask below selects no layer at all.
  EXPECT_FALSE(world.RayCast(kOrigin, kRight, 100.0f, Bit(kItem)));
  EXPECT_FALSE(world.RayCast(kOrigin, kRight, 100.0f, 0u));
}

TEST_F(LaneTest, DirectionNeedNotBeUnitLengthAndDistanceIsAlongTheUnitDirection) {
  // The reach of 4 and the reported 3.5 are both in world units. Were distance counted in
  // multiples of the given direction, the ground would come out at 3.5 / 250 = 0.014.
  const std::optional<RayHit> hit = world.RayCast(kOrigin, {250.0f, 0, 0}, 4.0f, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.5f, kTolerance);
  // Tiny but non-zero directions still aim.
  EXPECT_TRUE(world.RayCast(kOrigin, {1e-3f, 0, 0}, 4.0f, kAllLayers));
}

struct ReachCase {
  std::string name;
  glm::vec3 direction;
  float maxDistance;
  bool hits;
};

class LaneReachTest : public LaneTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(LaneReachTest, HitsOnlyWithinReach) {
  const ReachCase& c = GetParam();
  EXPECT_EQ(world.RayCast(kOrigin, c.direction, c.maxDistance, kAllLayers).has_value(), c.hits);
  // Zero or negative reach and a zero direction are ordinary misses and log nothing, unlike the
  // non-finite input tested at the end.
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 0);
}

// The ground's near face is at 4 - 0.5 = 3.5, so a reach of 3.49 misses and 3.5 hits, which makes
// the limit inclusive. Infinity is a valid reach. A direction of length 1e-7 counts as zero, while
// 1e-3 in the test above still aims.
INSTANTIATE_TEST_SUITE_P(
    Reach, LaneReachTest,
    ::testing::Values(ReachCase{"ShortOfTheGround", kRight, 3.49f, false},
                      ReachCase{"ExactlyToTheGround", kRight, 3.5f, true},
                      ReachCase{"Infinite", kRight, std::numeric_limits<float>::infinity(), true},
                      ReachCase{"ZeroLength", kRight, 0.0f, false},
                      ReachCase{"NegativeLength", kRight, -5.0f, false},
                      ReachCase{"ZeroDirection", glm::vec3(0.0f), 100.0f, false},
                      ReachCase{"BelowTheZeroThreshold", glm::vec3(1e-7f, 0, 0), 100.0f, false},
                      ReachCase{"AwayFromTheLane", -kRight, 100.0f, false}),
    [](const auto& tested) { return tested.param.name; });

// The edits build on one another, so their order matters: each expectation relies on the state the
// earlier lines left. There is no Step in between, which is what proves that the changes act at
// once.
TEST_F(LaneTest, DisabledRemovedRetriggeredAndRelayeredCollidersChangeHitsAtOnce) {
  world.SetEnabled(ground, false);
  EXPECT_EQ(world.RayCast(kOrigin, kRight, 100.0f, kAllLayers)->collider, wall);
  world.SetEnabled(ground, true);
  EXPECT_EQ(world.RayCast(kOrigin, kRight, 100.0f, kAllLayers)->collider, ground);
  world.SetLayer(ground, kItem);
  // The ground now sits on the item layer, which this mask leaves out, so the ray goes on to the
  // wall.
  EXPECT_EQ(world.RayCast(kOrigin, kRight, 100.0f, ~Bit(kItem))->collider, wall);
  world.SetTrigger(wall, true);
  EXPECT_FALSE(world.RayCast(kOrigin, kRight, 100.0f, ~Bit(kItem)));
  world.SetTrigger(coin, false);
  // Both the coin and the relayered ground match this mask. The coin wins because its near face is
  // at 1.5 and the ground's at 3.5.
  EXPECT_EQ(world.RayCast(kOrigin, kRight, 100.0f, Bit(kItem))->collider, coin);
  world.Remove(coin);
  EXPECT_EQ(world.RayCast(kOrigin, kRight, 100.0f, kAllLayers)->collider, ground);
}

TEST_F(LaneTest, AMovedPoseIsNotSeenUntilTheNextStep) {
  world.SetPose(wall, At({10.0f, 0.0f, 0.0f}));
  // The new pose is still pending, so the ray finds the wall's old face at 5.5. After Step it is
  // at 10 - 0.5 = 9.5.
  EXPECT_NEAR(world.RayCast(kOrigin, kRight, 100.0f, Bit(kWall))->distance, 5.5f, kTolerance);
  Step();
  EXPECT_NEAR(world.RayCast(kOrigin, kRight, 100.0f, Bit(kWall))->distance, 9.5f, kTolerance);
  // Out of the lane: the old place must be empty as well.
  world.SetPose(wall, At({6.0f, 5.0f, 0.0f}));
  // At y = 5 the wall covers 4.5 to 5.5, well clear of the ray along y = 0.
  Step();
  EXPECT_FALSE(world.RayCast(kOrigin, kRight, 100.0f, Bit(kWall)));
}

TEST_F(WorldTest, TheNearestHitWinsWhateverTheOrderOfAdding) {
  // Added from far to near, so the first one stored is the farthest. Sphere i is centred at z =
  // 2i, which puts the nearest surface at 2 - 0.5 = 1.5.
  for (int i = 20; i >= 1; --i) {
    AddOk(WithUser(SphereDesc(0.5f), static_cast<std::uint64_t>(i)), At({0, 0, i * 2.0f}));
  }
  const std::optional<RayHit> hit = world.RayCast(kOrigin, {0, 0, 1}, 100.0f, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 1u);
  EXPECT_NEAR(hit->distance, 1.5f, kTolerance);
}

TEST_F(WorldTest, HitsReportTheBodyOfTheCollider) {
  // The platform is 0.5 thick around y = -1, so its top is at -0.75, which is 1.75 below the ray's
  // start at y = 1.
  const ColliderId platform = AddOk(OnBody(BoxDesc({4, 0.5f, 4}, kGround), 9), At({0, -1, 0}));
  const std::optional<RayHit> hit = world.RayCast({0, 1, 0}, {0, -1, 0}, 10.0f, Bit(kGround));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, platform);
  EXPECT_EQ(hit->body, 9u);
  ExpectVec(hit->normal, {0, 1, 0});
  EXPECT_NEAR(hit->distance, 1.75f, kTolerance);
}

TEST_F(WorldTest, ALongTrackKeepsAnsweringRightAsItsStaticTreeIsRebuilt) {
  // Enough pieces, added in track order, for the world to rebuild its static tree a few
  // times while the runner moves on and more pieces stream in.
  std::vector<ColliderId> walls;
  // The runner is a trigger on body 1, so it reports contacts with the walls but would not stop a
  // ray.
  const ColliderId runner = AddOk(OnBody(Trigger(SphereDesc(0.4f)), 1), At({}));
  for (int chunk = 0; chunk < 4; ++chunk) {
    for (int i = 0; i < 400; ++i) {
      const float z = static_cast<float>(chunk * 400 + i);
      walls.push_back(AddOk(WithUser(BoxDesc({0.5f, 1, 1}, kWall), walls.size()), At({3, 0, z})));
    }
    for (int step = 0; step < 3; ++step) {
      // With radius 0.4 the runner reaches x = 3.0, past the wall face at 2.75. Neighbouring walls
      // begin 0.5 away in z, beyond that radius, so exactly one wall is touched.
      world.SetPose(runner, At({2.6f, 0, chunk * 400.0f + 7.0f}));
      const std::vector<Contact> contacts = Step();
      ASSERT_EQ(contacts.size(), 1u) << "chunk " << chunk << " step " << step;
      EXPECT_EQ(contacts[0].phase, step == 0 ? ContactPhase::Enter : ContactPhase::Stay);
    }
    // Moving back to the origin ends the contact, and this extra Step takes its events, so the
    // next chunk starts again with a single Enter.
    world.SetPose(runner, At({}));
    Step();
  }
  // Samples every 97th of the 1600 walls, 17 rays spread over all four chunks. Wall i stands at z
  // = i, so a ray at that z must return walls[i].
  for (std::size_t i = 0; i < walls.size(); i += 97) {
    const std::optional<RayHit> hit =
        world.RayCast({0, 0, static_cast<float>(i)}, kRight, 10.0f, Bit(kWall));
    ASSERT_TRUE(hit) << "wall " << i;
    EXPECT_EQ(hit->collider, walls[i]);
    EXPECT_NEAR(hit->distance, 2.75f, kTolerance);
  }
}

// ---- Rays starting inside ------------------------------------------------------------

struct InsideCase {
  std::string name;
  ColliderDesc desc;
};

class RayFromInsideTest : public WorldTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(RayFromInsideTest, IgnoresTheColliderAroundTheOriginButHitsTheWallBehind) {
  const ColliderId around = AddOk(GetParam().desc, At({}));
  const ColliderId wall = AddOk(BoxDesc(glm::vec3(1.0f), kWall), At({5, 0, 0}));
  // The start lies inside all three shapes. The wall's face is at 5 - 0.5 = 4.5, which is 4.4 from
  // x = 0.1.
  const std::optional<RayHit> hit = world.RayCast({0.1f, 0.1f, 0}, kRight, 100.0f, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  EXPECT_NEAR(hit->distance, 4.4f, kTolerance);
  // From outside the same collider is hit, so it is not simply invisible.
  const std::optional<RayHit> fromOutside =
      world.RayCast({-3.0f, 0.1f, 0}, kRight, 100.0f, kAllLayers);
  ASSERT_TRUE(fromOutside);
  EXPECT_EQ(fromOutside->collider, around);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayFromInsideTest,
                         ::testing::Values(InsideCase{"Box", BoxDesc({2, 2, 2})},
                                           InsideCase{"Sphere", SphereDesc(1.0f)},
                                           InsideCase{"Capsule", CapsuleDesc(1.0f, 4.0f, 2)}),
                         [](const auto& tested) { return tested.param.name; });

TEST_F(WorldTest, AGroundRayFromTheSurfaceHitsAtZero) {
  // The runner's feet rest exactly on the ground's top face.
  const ColliderId ground = AddOk(BoxDesc({10, 1, 10}, kGround), At({0, -0.5f, 0}));
  const std::optional<RayHit> hit = world.RayCast(kOrigin, {0, -1, 0}, 0.1f, Bit(kGround));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground);
  // Compared exactly, since a ray that starts on the face and heads inwards reports 0. The same
  // start heading outwards is a miss.
  EXPECT_EQ(hit->distance, 0.0f);
  EXPECT_FALSE(world.RayCast(kOrigin, {0, 1, 0}, 0.1f, Bit(kGround)));
}

TEST_F(WorldTest, NonFiniteRaysAreRefusedWithAMessage) {
  AddOk(BoxDesc(), At({3, 0, 0}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(world.RayCast({nan, 0, 0}, kRight, 10.0f, kAllLayers));
  EXPECT_FALSE(world.RayCast(kOrigin, {inf, 0, 0}, 10.0f, kAllLayers));
  EXPECT_FALSE(world.RayCast(kOrigin, kRight, nan, kAllLayers));
  // Each of the three calls logs one error. A NaN reach is refused, although an infinite reach is
  // accepted.
  EXPECT_EQ(sink.CountContaining(LogLevel::Error, "RayCast ignored"), 3);
}

}  // namespace
}  // namespace engine::physics
