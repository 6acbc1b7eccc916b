#include "engine/render/camera_math.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::render {
namespace {

constexpr glm::vec2 kPortrait(540.0f, 960.0f);

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(CameraProjection, LeftHandedAxesLandWhereTheViewerExpects) {
  const CameraData camera;  // at the origin, looking along +z
  const glm::vec3 centre = WorldToScreenPoint(camera, kPortrait, {0.0f, 0.0f, 10.0f});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

  const glm::vec3 right = WorldToScreenPoint(camera, kPortrait, {1.0f, 0.0f, 10.0f});
  EXPECT_GT(right.x, centre.x + 1.0f);
  EXPECT_NEAR(right.y, centre.y, 1e-3f);

  const glm::vec3 up = WorldToScreenPoint(camera, kPortrait, {0.0f, 1.0f, 10.0f});
  EXPECT_GT(up.y, centre.y + 1.0f);
  EXPECT_NEAR(up.x, centre.x, 1e-3f);
}

TEST(CameraProjection, TopOfTheFieldOfViewMapsToTheTopEdge) {
  CameraData camera;
  camera.fieldOfView = 90.0f;  // tan(45) = 1: y = z lies on the top edge
  const glm::vec3 v = WorldToViewportPoint(camera, kPortrait, {0.0f, 5.0f, 5.0f});
  EXPECT_NEAR(v.y, 1.0f, 1e-5f);
  // Horizontal extent is the vertical one times the aspect.
  const glm::vec3 h =
      WorldToViewportPoint(camera, kPortrait, {5.0f * kPortrait.x / kPortrait.y, 0.0f, 5.0f});
  EXPECT_NEAR(h.x, 1.0f, 1e-5f);
}

TEST(CameraProjection, ViewportDepthIsNotPositiveBehindTheCamera) {
  CameraData camera;
  camera.position = {3.0f, 1.0f, 2.0f};
  camera.rotation = Yaw(90.0f);  // looks along +x
  EXPECT_NEAR(WorldToViewportPoint(camera, kPortrait, {8.0f, 1.0f, 2.0f}).z, 5.0f, 1e-4f);
  EXPECT_LT(WorldToViewportPoint(camera, kPortrait, {-1.0f, 1.0f, 2.0f}).z, 0.0f);
  EXPECT_LE(WorldToViewportPoint(camera, kPortrait, {3.0f, 1.0f, 7.0f}).z, 1e-4f);
  // Positive yaw turns +z toward +x, so world +z is now on the viewer's left.
  EXPECT_LT(WorldToViewportPoint(camera, kPortrait, {8.0f, 1.0f, 3.0f}).x, 0.5f);
}

TEST(CameraProjection, ScreenAndWorldRoundTrip) {
  CameraData camera;
  camera.position = {0.0f, 4.0f, -6.0f};
  camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f)) *
                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  camera.rotation = Yaw(10.0f) * camera.rotation;
  const glm::vec3 points[] = {{0.0f, 0.0f, 10.0f}, {-3.0f, 1.0f, 4.0f}, {2.5f, -1.0f, 20.0f}};
  for (const glm::vec3& world : points) {
    const glm::vec3 screen = WorldToScreenPoint(camera, kPortrait, world);
    ASSERT_GT(screen.z, 0.0f);
    const glm::vec3 back = ScreenToWorldPoint(camera, kPortrait, screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);

    // The ray through the pixel passes through the point.
    const Ray ray = ScreenPointToRay(camera, kPortrait, glm::vec2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const glm::vec3 toPoint = world - ray.origin;
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.0f,
                1e-3f * glm::length(toPoint));
    EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
  }
}

TEST(CameraProjection, DegenerateInputsStayFinite) {
  CameraData camera;
  camera.fieldOfView = 0.0f;
  camera.nearClip = -1.0f;
  camera.farClip = -5.0f;
  camera.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 v = WorldToViewportPoint(camera, glm::vec2(0.0f), {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.z, 1.0f, 1e-5f);
}

TEST(FrustumCulling, KeepsSpheresThatTouchTheVolumeOnly) {
  CameraData camera;
  camera.farClip = 100.0f;
  const CameraMatrices m = ComputeCameraMatrices(camera, kPortrait);
  const Frustum f = ExtractFrustum(m.viewProjection);
  struct Case {
    BoundingSphere sphere;
    bool visible;
  };
  const Case cases[] = {
      {{{0.0f, 0.0f, 10.0f}, 1.0f}, true},    {{{0.0f, 0.0f, -10.0f}, 1.0f}, false},  // behind
      {{{0.0f, 0.0f, -0.5f}, 1.0f}, true},     // straddles the near plane
      {{{0.0f, 0.0f, 150.0f}, 1.0f}, false},   // beyond far
      {{{0.0f, 0.0f, 100.5f}, 1.0f}, true},    // straddles far
      {{{40.0f, 0.0f, 10.0f}, 1.0f}, false},   // far to the right
      {{{40.0f, 0.0f, 10.0f}, 40.0f}, true},   // big enough to reach in
      {{{0.0f, -30.0f, 10.0f}, 1.0f}, false},  // below
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Intersects(f, c.sphere), c.visible)
        << c.sphere.center.x << "," << c.sphere.center.y << "," << c.sphere.center.z;
  }
}

TEST(FrustumCulling, TransformedSphereGrowsWithTheLargestScale) {
  const BoundingSphere local{{1.0f, 0.0f, 0.0f}, 2.0f};
  glm::mat4 world(1.0f);
  world[0] *= 3.0f;  // x scale 3
  world[3] = glm::vec4(0.0f, 5.0f, 0.0f, 1.0f);
  const BoundingSphere s = TransformSphere(local, world);
  EXPECT_NEAR(s.radius, 6.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(s.center, glm::vec3(3.0f, 5.0f, 0.0f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::render
