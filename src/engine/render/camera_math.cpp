/*
 * Builds view and projection matrices from a camera and uses them to convert points between world,
 * viewport and screen, to cast picking rays and to cull spheres. The screen functions are thin
 * scalings over the viewport ones, and both directions rebuild the matrices through
 * ComputeCameraMatrices on each call, so nothing is cached. Culling works on its own path:
 * ExtractFrustum takes planes from a view-projection matrix, and Intersects tests spheres against
 * them.
 */
#include "engine/render/camera_math.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine::render {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Dividing by a length near zero would fill the matrix with huge or NaN values, so such a rotation
// becomes identity; others are scaled to unit length.
glm::quat SafeRotation(const glm::quat& q) {
  const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (!std::isfinite(length) || length < 1e-6f)
    return {1.0f, 0.0f, 0.0f, 0.0f};
  return q / length;
}

float Aspect(const glm::vec2& size) {
  // Written so that a NaN size also fails the comparison and gives 1.
  return (size.x > 0.0f && size.y > 0.0f) ? size.x / size.y : 1.0f;
}

}  // namespace

glm::mat4 PerspectiveMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
  const float fov =
      std::isfinite(fieldOfViewDegrees) ? std::clamp(fieldOfViewDegrees, 1.0f, 179.0f) : 60.0f;
  // Finiteness is tested before clamping because std::max and std::clamp do not reliably filter
  // out NaN.
  const float a = std::isfinite(aspect) ? std::max(aspect, 1e-4f) : 1.0f;
  const float n = std::isfinite(nearClip) ? std::max(nearClip, 1e-4f) : 0.3f;
  // Near 0.3 with far 0.1 gives a far plane of 0.3004. The factor matters for large near values,
  // where adding 1e-4 alone would be lost to float rounding.
  const float f = std::isfinite(farClip) ? std::max(farClip, n * 1.001f + 1e-4f) : n + 1000.0f;
  return glm::perspectiveLH_NO(fov * kDegToRad, a, n, f);
}

glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(SafeRotation(rotation));
  return glm::inverse(pose);
}

CameraMatrices ComputeCameraMatrices(const CameraData& camera, const glm::vec2& viewportSize) {
  CameraMatrices m;
  m.view = ViewMatrix(camera.position, camera.rotation);
  m.projection =
      PerspectiveMatrix(camera.fieldOfView, Aspect(viewportSize), camera.nearClip, camera.farClip);
  m.viewProjection = m.projection * m.view;
  m.inverseViewProjection = glm::inverse(m.viewProjection);
  return m;
}

glm::vec3 WorldToViewportPoint(const CameraData& camera, const glm::vec2& viewportSize,
                               const glm::vec3& world) {
  const CameraMatrices m = ComputeCameraMatrices(camera, viewportSize);
  const glm::vec4 clip = m.viewProjection * glm::vec4(world, 1.0f);
  const float depth = (m.view * glm::vec4(world, 1.0f)).z;
  // w equals the view depth; keep its sign when it is too close to zero to divide by.
  float w = clip.w;
  if (std::abs(w) < 1e-7f)
    w = w < 0.0f ? -1e-7f : 1e-7f;
  // Clip x and y over w run from -1 to 1; halving and adding 0.5 maps them to 0..1. The third
  // value is the view depth, not the clip depth.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

glm::vec3 WorldToScreenPoint(const CameraData& camera, const glm::vec2& viewportSize,
                             const glm::vec3& world) {
  const glm::vec3 v = WorldToViewportPoint(camera, viewportSize, world);
  return {v.x * viewportSize.x, v.y * viewportSize.y, v.z};
}

glm::vec3 ViewportToWorldPoint(const CameraData& camera, const glm::vec2& viewportSize,
                               const glm::vec3& viewport) {
  const CameraMatrices m = ComputeCameraMatrices(camera, viewportSize);
  // Scale the view-space direction through the pixel so that its depth is z.
  const glm::vec4 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, 1.0f, 1.0f);
  // Unprojects a point on the far plane; dividing by w undoes the perspective.
  glm::vec4 view = glm::inverse(m.projection) * ndc;
  view /= view.w;
  // With a 90 degree square view and far 1000, viewport (1, 0.5) unprojects to (1000, 0, 1000);
  // for z = 10 the factor 0.01 gives (10, 0, 10).
  const glm::vec3 atDepth = glm::vec3(view) * (viewport.z / view.z);
  return glm::vec3(glm::inverse(m.view) * glm::vec4(atDepth, 1.0f));
}

glm::vec3 ScreenToWorldPoint(const CameraData& camera, const glm::vec2& viewportSize,
                             const glm::vec3& screen) {
  // Keeps a zero-sized viewport from dividing by zero; the aspect is still taken from the size as
  // given.
  const glm::vec2 size = glm::max(viewportSize, glm::vec2(1.0f));
  return ViewportToWorldPoint(camera, viewportSize,
                              {screen.x / size.x, screen.y / size.y, screen.z});
}

Ray ScreenPointToRay(const CameraData& camera, const glm::vec2& viewportSize,
                     const glm::vec2& screen) {
  const float nearClip = std::max(camera.nearClip, 1e-4f);
  // Two points under the same pixel, one unit of depth apart, define the ray. Off-centre they are
  // more than one unit apart, hence the normalisation below.
  const glm::vec3 a = ScreenToWorldPoint(camera, viewportSize, {screen, nearClip});
  const glm::vec3 b = ScreenToWorldPoint(camera, viewportSize, {screen, nearClip + 1.0f});
  return {a, glm::normalize(b - a)};
}

Frustum ExtractFrustum(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  // A point is inside when -w <= x, y, z <= w in clip space. Each inequality, such as w + x >= 0,
  // becomes a plane made of the fourth row plus or minus another.
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
              row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& p : f.planes) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.0f)
      p /= length;
  }
  return f;
}

bool Intersects(const Frustum& frustum, const BoundingSphere& sphere) {
  for (const glm::vec4& p : frustum.planes) {
    // A centre 3 units outside a plane rejects a sphere of radius 2; at exactly 2 units it touches
    // and is kept.
    if (glm::dot(glm::vec3(p), sphere.center) + p.w < -sphere.radius)
      return false;
  }
  return true;
}

BoundingSphere TransformSphere(const BoundingSphere& local, const glm::mat4& world) {
  // The first three columns are the transformed axes, so their lengths are the scales: with 1, 3
  // and 2, a radius of 0.5 becomes 1.5.
  const float sx = glm::length(glm::vec3(world[0]));
  const float sy = glm::length(glm::vec3(world[1]));
  const float sz = glm::length(glm::vec3(world[2]));
  return {glm::vec3(world * glm::vec4(local.center, 1.0f)), local.radius * std::max({sx, sy, sz})};
}

}  // namespace engine::render
