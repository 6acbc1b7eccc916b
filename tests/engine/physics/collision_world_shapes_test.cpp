/*
 * These tests check how CollisionWorld turns a shape description and its owner's pose into a
 * placed shape, and how it treats input it cannot use. Sizes are measured from outside by casting
 * rays at the shape and comparing distances, both for a shape just added and for one that got its
 * pose through SetPose and Step. Refused calls must log one precise error and leave the world as
 * it was, which is checked through the fixture's log sink and then through queries and rays. The
 * last tests compare the debug wireframe with the same shapes.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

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
using testing::WorldTest;

constexpr float kTolerance = 1e-4f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A positive angle turns +z towards +x, so Yaw(90) carries a centre of (0, 0, 1) to (1, 0, 0).
glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// ---- Scale and placement, measured with rays ----------------------------------------

struct Probe {
  glm::vec3 origin;
  glm::vec3 direction;
  // Distance from the origin to the first surface, not to the shape's centre.
  float distance;
};

// Each case is run twice by ScaleTest, once with the pose given to Add and once with it applied
// later, so the probes must hold for both routes. No probe may depend on another collider, as the
// shape is alone in its world.
struct ScaleCase {
  std::string name;
  ColliderDesc desc;
  // The owner's pose also moves the shape's own centre. A centre of (1, 0, 0) with the owner at x
  // = 5 and x scale 2 lands at 5 + 2 = 7, and the box, now 2 wide, begins at 6.
  Pose pose;
  std::vector<Probe> probes;
};

// The default rotation is the identity, with w given first.
Pose Placed(glm::vec3 position, glm::vec3 scale, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  Pose pose = At(position, scale);
  pose.rotation = rotation;
  return pose;
}

ColliderDesc Centered(ColliderDesc desc, glm::vec3 center) {
  desc.center = center;
  return desc;
}

const glm::vec3 kFromLeft(-10, 0, 0);
const glm::vec3 kFromTop(0, 10, 0);
const glm::vec3 kFromBack(0, 0, -10);
const glm::vec3 kRight(1, 0, 0);
const glm::vec3 kDown(0, -1, 0);
const glm::vec3 kForward(0, 0, 1);

// Probes start 10 units out, so the expected distance is 10 minus the scaled half size. The first
// box has size 2 and scale (2, 1, -3), giving half sizes 2, 1 and 3 and distances 8, 9 and 7. The
// sphere takes the largest absolute scale, 3. The first capsule's radius uses the larger cross
// scale, 0.5 * 2 = 1, and its height the scale along its axis, 4 * 3 = 12, so its tip is met at 10
// - 6 = 4. Height includes the caps, so a height below twice the radius leaves a sphere.
std::vector<ScaleCase> ScaleCases() {
  return {
      {"BoxTimesAbsoluteScale",
       BoxDesc({2, 2, 2}),
       Placed({}, {2, 1, -3}),
       {{kFromLeft, kRight, 8}, {kFromTop, kDown, 9}, {kFromBack, kForward, 7}}},
      {"SphereTimesLargestScale",
       SphereDesc(1.0f),
       Placed({}, {1, 3, -2}),
       {{kFromLeft, kRight, 7}, {kFromTop, kDown, 7}}},
      {"CapsuleRadiusByCrossAxesHeightByAxis",
       CapsuleDesc(0.5f, 4.0f, 1),
       Placed({}, {2, 3, 1}),
       {{kFromTop, kDown, 4}, {kFromLeft, kRight, 9}, {kFromBack, kForward, 9}}},
      {"CapsuleAlongX",
       CapsuleDesc(0.5f, 2.0f, 0),
       Placed({}, {4, 1, 0.5f}),
       {{kFromLeft, kRight, 6}, {kFromTop, kDown, 9.5f}}},
      {"CapsuleShorterThanItsCapsIsASphere",
       CapsuleDesc(1.0f, 1.0f, 2),
       Placed({}, {1, 1, 1}),
       {{kFromBack, kForward, 9}, {kFromLeft, kRight, 9}}},
      {"CenterIsScaledWithTheOwner",
       Centered(BoxDesc(), {1, 0, 0}),
       Placed({5, 0, 0}, {2, 1, 1}),
       {{{0, 0, 0}, kRight, 6}}},
      {"CenterAndShapeTurnWithTheOwner",
       Centered(BoxDesc({4, 1, 1}), {0, 0, 1}),
       Placed({}, {1, 1, 1}, Yaw(90.0f)),
       {{kFromLeft, kRight, 10.5f}, {{1, 0, -10}, kForward, 8}}},
      {"ZeroRotationCountsAsIdentity",
       BoxDesc({4, 1, 1}),
       Placed({}, {1, 1, 1}, glm::quat(0, 0, 0, 0)),
       {{kFromLeft, kRight, 8}}},
      {"NonFiniteRotationCountsAsIdentity",
       BoxDesc({4, 1, 1}),
       Placed({}, {1, 1, 1}, glm::quat(kNaN, 0, 0, 0)),
       {{kFromLeft, kRight, 8}}},
  };
}

class ScaleTest : public WorldTest, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  void ExpectProbes(const CollisionWorld& w) {
    for (const Probe& probe : GetParam().probes) {
      const std::optional<RayHit> hit = w.RayCast(probe.origin, probe.direction, 100, kAllLayers);
      // Stops this helper at the first miss, because the distance below can only be read from a
      // hit.
      ASSERT_TRUE(hit) << "from " << probe.origin.x << "," << probe.origin.y << ","
                       << probe.origin.z;
      EXPECT_NEAR(hit->distance, probe.distance, kTolerance);
    }
  }
};

TEST_P(ScaleTest, ShapeIsSizedFromTheOwnersPoseWhenAdded) {
  AddOk(GetParam().desc, GetParam().pose);
  ExpectProbes(world);
}

TEST_P(ScaleTest, ShapeIsResizedWhenANewPoseIsApplied) {
  // Starts at unit scale and far off the probes' axes, so a hit can only come from the new pose.
  // Step is needed because SetPose alone does not move the shape for rays.
  const ColliderId id = AddOk(GetParam().desc, At({50, 50, 50}));
  world.SetPose(id, GetParam().pose);
  Step();
  ExpectProbes(world);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleTest, ::testing::ValuesIn(ScaleCases()),
                         [](const auto& tested) { return tested.param.name; });

// ---- Zero scale ---------------------------------------------------------------------

TEST_F(WorldTest, ZeroScaleGivesTinyFiniteShapesThatStillWork) {
  // The runner is on body 1 and the items have no body, so each contact must pair the runner with
  // one item.
  const ColliderId runner = AddOk(OnBody(Trigger(BoxDesc()), 1), At({}));
  // Every item covers the origin, inside the runner. Together they flatten a box on one axis, give
  // a box no size, shrink a sphere to nothing, and take away a capsule's height and then its
  // radius.
  const std::vector<ColliderId> items = {
      AddOk(BoxDesc(), At({}, {0, 1, 1})),
      AddOk(BoxDesc({0, 0, 0}), At({})),
      AddOk(SphereDesc(0.5f), At({}, {0, 0, 0})),
      AddOk(CapsuleDesc(0.5f, 2.0f, 1), At({}, {1, 0, 1})),
      AddOk(CapsuleDesc(0.5f, 2.0f, 1), At({}, {0, 1, 0})),
  };
  // A zero-scaled pose applied later goes through the same path.
  const ColliderId shrunk = AddOk(SphereDesc(0.5f), At({20, 0, 0}));
  // Brings the sphere from x = 20 to 0.2, within the runner's half size of 0.5, so it adds one
  // contact to those of the items.
  world.SetPose(shrunk, At({0.2f, 0, 0}, glm::vec3(0.0f)));
  const std::vector<Contact> contacts = Step();
  // Five items and the shrunk sphere give six contacts. More would mean that items without a body
  // were paired with one another.
  EXPECT_EQ(contacts.size(), items.size() + 1);
  for (const Contact& c : contacts) {
    EXPECT_EQ(c.phase, ContactPhase::Enter);
    EXPECT_TRUE(c.a == runner || c.b == runner);
  }
  // Rays pass through the trigger anyway, but disabling it also keeps its outline out of the debug
  // lines checked below.
  world.SetEnabled(runner, false);
  const std::optional<RayHit> hit = world.RayCast(kFromLeft, kRight, 100, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(Finite(hit->point) && Finite(hit->normal) && std::isfinite(hit->distance));
  EXPECT_NEAR(hit->distance, 9.5f, kTolerance);  // the capsule squashed into a sphere
  std::vector<DebugLine> lines;
  world.CollectDebugLines(lines);
  for (const DebugLine& line : lines)
    EXPECT_TRUE(Finite(line.from) && Finite(line.to));
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 0);
}

// ---- Refused input ------------------------------------------------------------------

struct RefusedCase {
  std::string name;
  ColliderDesc desc;
  Pose pose;
  // The text after the common prefix "Collider not added: ", matched in full.
  std::string message;
};

// Sets the layer unchecked, so that numbers outside 0..31 reach Add.
ColliderDesc WithLayer(ColliderDesc desc, int layer) {
  desc.layer = layer;
  return desc;
}

// Forces a number into the enum, which is how a kind that is none of the known shapes can be
// passed to Add.
ColliderDesc OfKind(int kind) {
  ColliderDesc desc;
  desc.shape = static_cast<ShapeKind>(kind);
  return desc;
}

class RefusedDescTest : public WorldTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDescTest, AddRefusesWithAMessageNamingTheProblem) {
  const RefusedCase& c = GetParam();
  EXPECT_EQ(world.Add(c.desc, c.pose, LogContext("Coin")), kNoCollider);
  // Exactly one message is allowed. The check is fatal because entries[0] is read next.
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(sink.entries[0].level, LogLevel::Error);
  EXPECT_EQ(sink.entries[0].message, "Collider not added: " + c.message);
  EXPECT_EQ(sink.entries[0].context, "Coin");
  // A refused collider must leave nothing behind: no count, and nothing for a ray to hit even
  // after a Step.
  EXPECT_EQ(world.ColliderCount(), 0u);
  Step();
  EXPECT_FALSE(world.RayCast(kFromLeft, kRight, 100, kAllLayers));
}

// Most cases spoil a single value and keep the rest valid, so the message can only come from that
// value. In the last one each input is finite, but 1e30 * 1e30 = 1e60 exceeds the float range of
// about 3.4e38, so the check has to look at the scaled result as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDescTest,
    ::testing::Values(
        RefusedCase{"NegativeBoxSize", BoxDesc({-1, 1, 1}), At({}),
                    "box size (-1, 1, 1) must be finite and not negative"},
        RefusedCase{"InfiniteBoxSize", BoxDesc({1, kInf, 1}), At({}),
                    "box size (1, inf, 1) must be finite and not negative"},
        RefusedCase{"NaNRadius", SphereDesc(kNaN), At({}),
                    "radius nan must be finite and not negative"},
        RefusedCase{"NegativeCapsuleRadius", CapsuleDesc(-0.5f, 2.0f), At({}),
                    "radius -0.5 must be finite and not negative"},
        RefusedCase{"NegativeCapsuleHeight", CapsuleDesc(0.5f, -1.0f), At({}),
                    "capsule height -1 must be finite and not negative"},
        RefusedCase{"CapsuleAxisOutOfRange", CapsuleDesc(0.5f, 2.0f, 3), At({}),
                    "capsule axis 3 is not 0 (x), 1 (y) or 2 (z)"},
        RefusedCase{"UnknownShapeKind", OfKind(7), At({}),
                    "shape kind 7 is not Box, Sphere or Capsule"},
        RefusedCase{"LayerAbove31", WithLayer(BoxDesc(), 32), At({}), "layer 32 is outside 0..31"},
        RefusedCase{"NegativeLayer", WithLayer(BoxDesc(), -1), At({}), "layer -1 is outside 0..31"},
        RefusedCase{"NonFiniteCenter", Centered(BoxDesc(), {kInf, 0, 0}), At({}),
                    "center (inf, 0, 0) is not finite"},
        RefusedCase{"NonFinitePosition", BoxDesc(), At({0, kNaN, 0}),
                    "pose position (0, nan, 0) is not finite"},
        RefusedCase{"NonFiniteScale", BoxDesc(), At({}, {1, 1, kInf}),
                    "pose scale (1, 1, inf) is not finite"},
        RefusedCase{"ScaledBeyondFloats", BoxDesc(glm::vec3(1e30f)), At({}, glm::vec3(1e30f)),
                    "the scaled shape is too large to place (not finite)"}),
    [](const auto& tested) { return tested.param.name; });

TEST_F(WorldTest, RefusedPoseAndLayerChangesKeepTheColliderAsItWas) {
  const ColliderId wall = AddOk(BoxDesc(glm::vec3(1.0f), 2), At({5, 0, 0}));
  // The position is bad here and the scale in the next call. Each call is refused as a whole, so
  // the valid part of the pose is not applied either.
  world.SetPose(wall, At({kNaN, 0, 0}));
  world.SetPose(wall, At({}, {kInf, 1, 1}));
  world.SetLayer(wall, 40);
  Step();
  EXPECT_EQ(sink.CountContaining(LogLevel::Error, "SetPose ignored for collider"), 2);
  EXPECT_EQ(sink.CountContaining(LogLevel::Error, "SetLayer ignored for collider"), 1);
  EXPECT_EQ(world.Describe(wall)->layer, 2);
  // The mask holds layer 2 only, so this hit at 5 - 0.5 = 4.5 proves that both the old layer and
  // the old pose survived the Step.
  const std::optional<RayHit> hit = world.RayCast({}, kRight, 100, 1u << 2);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
}

// ---- Unknown and stale ids ----------------------------------------------------------

struct Operation {
  // Must equal the method's name, because the expected log text is built from it.
  std::string name;
  std::function<void(CollisionWorld&, ColliderId)> call;
};

class UnknownIdTest : public WorldTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(UnknownIdTest, IsReportedAndNeverReachesTheColliderNowInTheSlot) {
  const ColliderId stale = AddOk(BoxDesc(), At({}));
  world.Remove(stale);
  // The only free slot is reused, under a new id.
  const ColliderId current = AddOk(BoxDesc(glm::vec3(1.0f), 3), At({5, 0, 0}));
  ASSERT_NE(current, stale);
  // Covers the null id, an id whose slot now belongs to another collider, the number after a live
  // id, and the largest 32-bit value.
  for (const ColliderId id : {kNoCollider, stale, current + 1, ColliderId{0xFFFFFFFFu}}) {
    // Cleared for each id, so the count of one below belongs to this call alone.
    sink.Clear();
    GetParam().call(world, id);
    EXPECT_EQ(
        sink.Count(LogLevel::Error, "CollisionWorld::" + GetParam().name +
                                        " ignored: unknown collider id " + std::to_string(id)),
        1);
  }
  // Applies any pose that wrongly reached the live collider. Each operation would leave a trace:
  // SetPose would move the hit from 4.5 to 39.5, SetLayer would replace layer 3 with 7, and the
  // others would show in Contains, IsEnabled or the trigger flag.
  Step();
  ASSERT_TRUE(world.Contains(current));
  EXPECT_TRUE(world.IsEnabled(current));
  EXPECT_EQ(world.Describe(current)->layer, 3);
  EXPECT_FALSE(world.Describe(current)->trigger);
  const std::optional<RayHit> hit = world.RayCast({}, kRight, 100, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, current);
  EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, UnknownIdTest,
    ::testing::Values(
        Operation{"Remove", [](CollisionWorld& w, ColliderId id) { w.Remove(id); }},
        Operation{"SetPose",
                  [](CollisionWorld& w, ColliderId id) {
                    w.SetPose(id, At({40, 0, 0}));
                  }},
        Operation{"SetEnabled", [](CollisionWorld& w, ColliderId id) { w.SetEnabled(id, false); }},
        Operation{"SetLayer", [](CollisionWorld& w, ColliderId id) { w.SetLayer(id, 7); }},
        Operation{"SetTrigger", [](CollisionWorld& w, ColliderId id) { w.SetTrigger(id, true); }}),
    [](const auto& tested) { return tested.param.name; });

TEST_F(WorldTest, QueriesDescribeLiveCollidersOnly) {
  ColliderDesc desc = OnBody(Trigger(CapsuleDesc(0.25f, 1.5f, 2)), 4);
  desc.user = 77;
  const ColliderId id = AddOk(desc, At({}));
  world.SetLayer(id, 5);
  world.SetEnabled(id, false);
  // A disabled collider can still be described, and the result carries the layer set later, 5,
  // instead of the one it was added with.
  const std::optional<ColliderDesc> described = world.Describe(id);
  ASSERT_TRUE(described);
  EXPECT_EQ(described->shape, ShapeKind::Capsule);
  EXPECT_EQ(described->layer, 5);
  EXPECT_EQ(described->body, 4u);
  EXPECT_EQ(described->user, 77u);
  EXPECT_FALSE(world.IsEnabled(id));
  world.Remove(id);
  // Asking about a removed id gives an empty or false answer without logging, whereas the changing
  // calls above report an error.
  EXPECT_FALSE(world.Contains(id));
  EXPECT_FALSE(world.Describe(id));
  EXPECT_FALSE(world.IsEnabled(id));
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 0);
}

// ---- Debug wireframe ----------------------------------------------------------------

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  // Projects p onto the line and clamps to the ends, so points beyond an end measure to that end.
  // For p = (0, 0, 1.5) and a segment from z = -1 to 1, t is 5 / 4, clamped to 1, and the distance
  // is 0.5. The ends must differ, since the length squared is a divisor.
  const glm::vec3 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

std::vector<DebugLine> LinesOf(const CollisionWorld& w) {
  std::vector<DebugLine> lines;
  w.CollectDebugLines(lines);
  return lines;
}

// A solid collider without a body is green and one with a body is cyan. The trigger is yellow
// although it has a body too, so the trigger flag decides first.
TEST_F(WorldTest, DebugLinesOutlineEachShapeInItsColour) {
  const glm::vec4 green(0, 1, 0, 1), yellow(1, 1, 0, 1), cyan(0, 1, 1, 1);
  struct Expected {
    ColliderDesc desc;
    glm::vec4 color;
    std::size_t lines;
    std::function<float(const glm::vec3&)> surfaceDistance;  // 0 on the outline
  };
  // The capsule expects 48 + 4 + 48 = 100 lines. Its height of 3 includes two caps of 0.5, which
  // leaves a core segment from z = -1 to 1.
  const std::vector<Expected> cases = {
      {BoxDesc({2, 4, 6}), green, 12,
       [](const glm::vec3& p) {
         // Taking absolute values folds the eight corners onto (1, 2, 3), half the box size.
         return glm::length(glm::abs(p) - glm::vec3(1, 2, 3));  // corners only
       }},
      {OnBody(Trigger(SphereDesc(1.5f)), 2), yellow, 72,
       [](const glm::vec3& p) { return std::abs(glm::length(p) - 1.5f); }},
      {OnBody(CapsuleDesc(0.5f, 3.0f, 2), 3), cyan, 2 * 24 + 4 + 4 * 12,
       [](const glm::vec3& p) {
         return std::abs(DistanceToSegment(p, {0, 0, -1}, {0, 0, 1}) - 0.5f);
       }},
  };
  for (const Expected& e : cases) {
    // A new world for each shape, so the line count covers that shape alone. It sits at the origin
    // unrotated, so the outline can be tested in the shape's own coordinates.
    CollisionWorld single(log);
    const ColliderId id = single.Add(e.desc, At({}));
    const std::vector<DebugLine> lines = LinesOf(single);
    ASSERT_EQ(lines.size(), e.lines);
    for (const DebugLine& line : lines) {
      EXPECT_EQ(line.color, e.color);
      EXPECT_NEAR(e.surfaceDistance(line.from), 0.0f, kTolerance);
      EXPECT_NEAR(e.surfaceDistance(line.to), 0.0f, kTolerance);
      // A line with both ends at one point would pass the surface checks above, so its length is
      // checked as well.
      EXPECT_GT(glm::length(line.to - line.from), 0.0f);
    }
    single.SetEnabled(id, false);
    EXPECT_TRUE(LinesOf(single).empty());
  }
}

TEST_F(WorldTest, DebugLinesFollowTheLastStep) {
  const ColliderId box = AddOk(BoxDesc(), At({}));
  world.SetPose(box, At({10, 0, 0}));
  // The pose is still pending, so the lines stay within 0.5 of the origin. After Step they begin
  // at 10 - 0.5 = 9.5.
  for (const DebugLine& line : LinesOf(world))
    EXPECT_LE(std::abs(line.from.x), 0.5f + kTolerance);
  Step();
  for (const DebugLine& line : LinesOf(world))
    EXPECT_GE(line.from.x, 9.5f - kTolerance);
  world.Remove(box);
  // Removal needs no Step to take the outline away.
  EXPECT_TRUE(LinesOf(world).empty());
}

}  // namespace
}  // namespace engine::physics
