/*
 * Helpers that tests wrap in EXPECT_TRUE: Near and SameRotation return an AssertionResult that
 * prints both values on failure, while the Finite overloads return a plain bool.
 */
#pragma once
// GoogleTest checks for vectors, rotations and matrices, with readable failure messages.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace fs_test {

inline const glm::vec3 kX{1, 0, 0};
inline const glm::vec3 kY{0, 1, 0};
inline const glm::vec3 kZ{0, 0, 1};

inline ::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-5f) {
  // A NaN component makes this comparison false, so it counts as a failure.
  if (glm::length(a - b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b,
                                               float tol = 1e-5f) {
  // Both inputs must be unit length. The dot is then the cosine of half the angle between them, so
  // the default 1e-5 accepts about 0.009 radians, roughly half a degree.
  if (1.0f - std::abs(glm::dot(a, b)) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.w << "; " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w << "; "
         << b.x << ", " << b.y << ", " << b.z << ")";
}

inline bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool Finite(const glm::mat4& m) {
  // GLM indexes the column first, then the row.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (!std::isfinite(m[c][r]))
        return false;
    }
  }
  return true;
}

}  // namespace fs_test
