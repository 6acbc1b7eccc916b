/*
 * Checks RayCastShape against distances and normals worked out by hand for boxes, spheres and
 * capsules. Each case pairs a shape, left at its default centre, with a ray, and the expected
 * numbers are measured from the origin. The cases also fix what a starting point means: a ray from
 * inside a shape, or leaving from its surface, misses, while one entering from a box face hits at
 * distance 0.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/physics/detail/shape_instance.h"
#include "engine/physics/detail/shape_ray_cast.h"

namespace engine::physics::detail {
namespace {

constexpr float kTolerance = 1e-5f;

ShapeInstance Box(glm::vec3 half, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  ShapeInstance s;
  s.kind = ShapeKind::Box;
  s.halfExtents = half;
  s.rotation = rotation;
  return s;
}

ShapeInstance Sphere(float radius) {
  ShapeInstance s;
  s.kind = ShapeKind::Sphere;
  s.radius = radius;
  return s;
}

// Along y, cap centres at y = -halfSegment and +halfSegment.
ShapeInstance Capsule(float radius, float halfSegment) {
  ShapeInstance s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.halfSegment = halfSegment;
  s.axis = 1;
  return s;
}

// An empty distance means the ray is expected to miss; normal is then not read, so such cases
// leave it at zero.
struct RayCase {
  std::string name;
  ShapeInstance shape;
  glm::vec3 origin;
  glm::vec3 direction;  // unit
  std::optional<float> distance;
  glm::vec3 normal{0.0f};
};

class ShapeRayCastTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRayCastTest, HitsWhereTheSurfaceIs) {
  const RayCase& c = GetParam();
  const std::optional<ShapeRayHit> hit = RayCastShape(c.shape, c.origin, c.direction, 100.0f);
  if (!c.distance) {
    // The message dereferences hit only when the check fails, which is when it holds a value.
    EXPECT_FALSE(hit) << "hit at " << hit->distance;
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, *c.distance, kTolerance);
  // The length of the difference bounds all three components at once, and also catches a normal
  // that points the right way but is not unit length.
  EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, kTolerance);
}

const glm::vec3 kX(1, 0, 0);
const glm::vec3 kY(0, 1, 0);
const glm::quat kYaw45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
// How far the turned box reaches along x at z = 0. Its -x face slopes back by as much as z grows,
// so at z = 0.1 the ray from x = -3 travels 3 - 0.707 + 0.1, about 2.393.
const float kHalfDiagonal = 0.5f * glm::sqrt(2.0f);

// Cap hits use a 0.3, 0.4, 0.5 triangle. At y = 1.3 the ray passes 0.3 above the cap centre at y =
// 1, so it meets the cap at x = -0.4: the distance from -4 is 3.6 and the normal is (-0.4, 0.3) /
// 0.5 = (-0.8, 0.6).
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRayCastTest,
    ::testing::Values(
        RayCase{"BoxFace", Box(glm::vec3(0.5f)), {-3, 0.2f, 0.3f}, kX, 2.5f, -kX},
        RayCase{"BoxFromInside", Box(glm::vec3(0.5f)), {0.4f, 0, 0}, kX, std::nullopt},
        RayCase{"BoxFromTheSurfaceGoingIn", Box(glm::vec3(0.5f)), {-0.5f, 0, 0}, kX, 0.0f, -kX},
        RayCase{"BoxFromTheSurfaceGoingOut", Box(glm::vec3(0.5f)), {0.5f, 0, 0}, kX, std::nullopt},
        RayCase{"BoxParallelOutsideTheSlab", Box(glm::vec3(0.5f)), {-3, 0.6f, 0}, kX, std::nullopt},
        RayCase{"BoxBehind", Box(glm::vec3(0.5f)), {3, 0, 0}, kX, std::nullopt},
        // Turned 45 degrees about y, the box's -x face faces (-1, 0, 1) and lies 0.707
        // from the centre along it; the ray at z = 0.1 meets that face.
        RayCase{"TurnedBoxFace",
                Box(glm::vec3(0.5f), kYaw45),
                {-3, 0, 0.1f},
                kX,
                3.0f - kHalfDiagonal + 0.1f,
                glm::normalize(glm::vec3(-1, 0, 1))},
        RayCase{"SphereFront", Sphere(1.0f), {0, -5, 0}, kY, 4.0f, -kY},
        RayCase{"SphereFromInside", Sphere(1.0f), {0, 0.5f, 0}, kY, std::nullopt},
        RayCase{"SphereFromTheSurfaceGoingOut", Sphere(1.0f), {0, 1, 0}, kY, std::nullopt},
        RayCase{"SphereMissedBySide", Sphere(1.0f), {1.01f, -5, 0}, kY, std::nullopt},
        RayCase{"CapsuleSide", Capsule(0.5f, 1.0f), {-4, 0.9f, 0}, kX, 3.5f, -kX},
        RayCase{"CapsuleCapFromBelow", Capsule(0.5f, 1.0f), {0, -4, 0}, kY, 2.5f, -kY},
        RayCase{"CapsuleCapFromTheSide",
                Capsule(0.5f, 1.0f),
                {-4, 1.3f, 0},
                kX,
                3.6f,
                glm::vec3(-0.8f, 0.6f, 0)},
        RayCase{"CapsuleAlongItsAxisOffCentre",
                Capsule(0.5f, 1.0f),
                {0.3f, -4, 0},
                kY,
                2.6f,
                glm::vec3(0.6f, -0.8f, 0)},
        RayCase{"CapsuleFromInsideTheCap", Capsule(0.5f, 1.0f), {0, 1.2f, 0}, -kY, std::nullopt},
        RayCase{"CapsuleFromInsideTheSide", Capsule(0.5f, 1.0f), {0.2f, 0, 0}, kX, std::nullopt},
        RayCase{"CapsuleAboveTheTipInsideTheCylinderLine",
                Capsule(0.5f, 1.0f),
                {0.4f, 3, 0},
                -kY,
                3.0f - 1.0f - 0.3f,
                glm::vec3(0.8f, 0.6f, 0)},
        RayCase{
            "CapsulePassingBesideTheCaps", Capsule(0.5f, 1.0f), {-4, 1.51f, 0}, kX, std::nullopt},
        RayCase{"CapsuleWithoutSegmentIsASphere", Capsule(0.5f, 0.0f), {-4, 0, 0}, kX, 3.5f, -kX}),
    [](const auto& tested) { return tested.param.name; });

TEST(ShapeRayCastReachTest, HitsBeyondMaxDistanceAreDropped) {
  const ShapeInstance sphere = Sphere(1.0f);
  // The front of the sphere is exactly 4 away, so a hit at the limit itself still counts.
  EXPECT_TRUE(RayCastShape(sphere, {0, -5, 0}, kY, 4.0f));
  EXPECT_FALSE(RayCastShape(sphere, {0, -5, 0}, kY, 3.99f));
}

}  // namespace
}  // namespace engine::physics::detail
