#pragma once
// The one place the physics code includes Bullet. Its headers are third-party code that
// the game's warning flags must not judge, so they are wrapped here. Also the glm <-> Bullet
// conversions.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#if !defined(__clang__)  // GCC's own warnings; clang would flag the names as unknown
#pragma GCC diagnostic ignored "-Wclass-memaccess"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics::detail {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

}  // namespace engine::physics::detail
