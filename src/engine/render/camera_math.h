#pragma once
// Camera math without GL, shared by the renderer, touch picking and the UI.
//
// Conventions: world and view space are left-handed (x right, y up, z forward); the camera
// looks along its local +z. The projection is glm::perspectiveLH_NO (clip depth -1..1) on
// desktop GL and GLES alike. Screen points are drawable pixels with the origin at the
// bottom-left and y up; viewport points run from (0, 0) bottom-left to (1, 1) top-right.
// In both, z is the distance in world units in front of the camera along its forward axis
// (zero or negative for points beside or behind it, whose x and y are then mirrored and
// carry no meaning).

#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

struct CameraData {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks along +z
  float fieldOfView = 60.0f;                   // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 clearColor{0.5f, 0.75f, 1.0f, 1.0f};
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// Left-handed perspective. The field of view is clamped to [1, 179] degrees, the aspect to
// a small positive minimum and the far plane to beyond the near plane (near at least 1e-4),
// so no input yields a singular matrix.
[[nodiscard]] glm::mat4 PerspectiveMatrix(float fieldOfViewDegrees, float aspect, float nearClip,
                                          float farClip);
// World -> view: the inverse of the camera's pose (rotation then translation). A zero or
// non-finite rotation counts as identity.
[[nodiscard]] glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation);

struct CameraMatrices {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::mat4 inverseViewProjection{1.0f};
};
// `viewportSize` in pixels gives the aspect; a zero size counts as square.
[[nodiscard]] CameraMatrices ComputeCameraMatrices(const CameraData& camera,
                                                   const glm::vec2& viewportSize);

[[nodiscard]] glm::vec3 WorldToViewportPoint(const CameraData& camera,
                                             const glm::vec2& viewportSize, const glm::vec3& world);
[[nodiscard]] glm::vec3 WorldToScreenPoint(const CameraData& camera, const glm::vec2& viewportSize,
                                           const glm::vec3& world);
// The world point at viewport (x, y) lying `z` units in front of the camera.
[[nodiscard]] glm::vec3 ViewportToWorldPoint(const CameraData& camera,
                                             const glm::vec2& viewportSize,
                                             const glm::vec3& viewport);
[[nodiscard]] glm::vec3 ScreenToWorldPoint(const CameraData& camera, const glm::vec2& viewportSize,
                                           const glm::vec3& screen);
// The ray from the near plane through a screen pixel, pointing away from the camera.
[[nodiscard]] Ray ScreenPointToRay(const CameraData& camera, const glm::vec2& viewportSize,
                                   const glm::vec2& screen);

// The six planes of a view-projection (left, right, bottom, top, near, far), each
// normalised with its normal pointing into the volume.
struct Frustum {
  std::array<glm::vec4, 6> planes{};
};
[[nodiscard]] Frustum ExtractFrustum(const glm::mat4& viewProjection);
// True when the sphere is at least partly inside (conservative near the corners).
[[nodiscard]] bool Intersects(const Frustum& frustum, const BoundingSphere& sphere);
// The sphere around a local-space sphere after `world` (radius grows with the largest
// axis scale).
[[nodiscard]] BoundingSphere TransformSphere(const BoundingSphere& local, const glm::mat4& world);

}  // namespace engine::render
