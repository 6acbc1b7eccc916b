/*
 * Scalar helpers, damped springs and quaternion conversions, all free functions without shared
 * state; a spring's velocity lives with the caller. The two SafeNormalize overloads carry much of
 * the rotation code: a direction without usable length becomes a zero vector that callers test
 * for, and an unusable quaternion becomes identity. RotateTowards measures with Angle and then
 * turns with Slerp, while LookRotation hands over to FromToRotation when up gives no roll.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::math {
namespace {

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// glm's constructor takes w first, here and wherever a quaternion is built from components below.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

// ---- Scalars ------------------------------------------------------------------------

float Clamp01(float value) {
  // NaN fails both comparisons and comes back unchanged.
  if (value < 0.0f)
    return 0.0f;
  if (value > 1.0f)
    return 1.0f;
  return value;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
  // Keeps the division below from being by zero. Reversed bounds work: (10, 0, 2.5) gives -7.5 /
  // -10 = 0.75.
  if (a == b)
    return 0.0f;
  return Clamp01((value - a) / (b - a));
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  // The denormal term keeps the bound above zero, without which the strict comparison would reject
  // two zeros.
  return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float Repeat(float t, float length) {
  // Written as a negation so that a NaN length also ends here.
  if (!(length > 0.0f))
    return 0.0f;
  // Repeat(-30, 360): the floor is -1, so one length is added and r is 330.
  const float r = t - std::floor(t / length) * length;
  // Rounding can land on `length` itself (tiny negative t) or just below zero.
  if (r >= length || r < 0.0f)
    return 0.0f;
  return r;
}

float PingPong(float t, float length) {
  if (!(length > 0.0f))
    return 0.0f;
  const float r = Repeat(t, length * 2.0f);
  // PingPong(5, 3): r is 5 in a period of 6, giving 3 - |5 - 3| = 1.
  return length - std::abs(r - length);
}

float WrapAngle180(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r > 180.0f)
    r -= 360.0f;
  return r;
}

float DeltaAngle(float currentDegrees, float targetDegrees) {
  // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20 below.
  float delta = Repeat(targetDegrees - currentDegrees, 360.0f);
  if (delta > 180.0f)
    delta -= 360.0f;
  return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
  // A negative maxDelta never passes this test and moves current away from target.
  if (std::abs(target - current) <= maxDelta)
    return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test matters for a negative maxDelta, which would otherwise reach 0 / 0 below.
  if (distance <= maxDelta || distance == 0.0f)
    return target;
  return current + delta / distance * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Rational approximation of exp(-x): at x = 1 it gives 1 / 2.715 = 0.368. It stays within (0, 1]
  // for x >= 0, so a long step cannot make the spring blow up.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxOffset = maxSpeed * smoothTime;
  // maxSpeed must not be negative, since std::clamp needs ordered bounds.
  const float offset = std::clamp(current - target, -maxOffset, maxOffset);
  const float adjustedTarget = current - offset;
  const float t = (velocity + omega * offset) * deltaTime;
  // t must be computed before this line because it uses the incoming velocity.
  velocity = (velocity - omega * t) * e;
  float result = adjustedTarget + (offset + t) * e;
  // True when result is past the target: rising from 0 to 10, a result of 10.2 gives true == true.
  // It compares with the original target because the speed limit may have pulled adjustedTarget
  // closer.
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    result = originalTarget;
    velocity = 0.0f;
  }
  return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxOffset = maxSpeed * smoothTime;
  glm::vec3 offset = current - target;
  const float lengthSquared = glm::dot(offset, offset);
  // With an infinite maxOffset this is false, so infinity never enters the scaling. When true, the
  // length is above zero and the division is defined.
  if (lengthSquared > maxOffset * maxOffset) {
    offset = offset / std::sqrt(lengthSquared) * maxOffset;
  }
  const glm::vec3 adjustedTarget = current - offset;
  const glm::vec3 t = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * t) * e;
  glm::vec3 result = adjustedTarget + (offset + t) * e;
  if (glm::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = glm::vec3(0.0f);
  }
  return result;
}

// ---- Vectors ------------------------------------------------------------------------

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  if (!IsFinite(v))
    return fallback;
  const float length = glm::length(v);
  if (!(length >= kNormalizeEpsilon))
    return fallback;
  return v / length;
}

// ---- Rotations ----------------------------------------------------------------------

glm::quat SafeNormalize(const glm::quat& q) {
  // In double: squares of tiny or huge finite components neither vanish nor overflow.
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double lengthSquared = x * x + y * y + z * z + w * w;
  // The limit applies to the squared length, so anything shorter than 1e-12 counts as zero.
  if (!std::isfinite(lengthSquared) || lengthSquared < 1e-24)
    return kIdentity;
  const double inv = 1.0 / std::sqrt(lengthSquared);
  return glm::quat(static_cast<float>(w * inv), static_cast<float>(x * inv),
                   static_cast<float>(y * inv), static_cast<float>(z * inv));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  const glm::vec3 unit = SafeNormalize(axis);
  // An exact comparison is enough: SafeNormalize returns its default zero fallback or a vector of
  // about unit length.
  if (unit == glm::vec3(0.0f))
    return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, unit);
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::quat qx = glm::angleAxis(degrees.x * kDeg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat qy = glm::angleAxis(degrees.y * kDeg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat qz = glm::angleAxis(degrees.z * kDeg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
  // The rightmost factor acts first: with (90, 90, 0), +z is pitched onto -y and the yaw then
  // leaves it there.
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  const glm::quat q = SafeNormalize(rotation);
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  // Images of +z (forward) and +x (right) under R = Ry(yaw) Rx(pitch) Rz(roll):
  //   forward = (cos p sin y, -sin p, cos p cos y)
  //   right   = cos r * (cos y, 0, -sin y) + sin r * (sin p sin y, cos p, sin p cos y)
  const double fx = 2.0 * (x * z + w * y);
  const double fy = 2.0 * (y * z - w * x);
  const double fz = 1.0 - 2.0 * (x * x + y * y);
  const double rx = 1.0 - 2.0 * (y * y + z * z);
  const double ry = 2.0 * (x * y + w * z);
  const double rz = 2.0 * (x * z - w * y);

  const double horizontal = std::sqrt(fx * fx + fz * fz);  // cos(pitch) >= 0
  // atan2 stays accurate near 90 degrees and, unlike asin, cannot fail when rounding pushes fy
  // just beyond 1.
  const double pitch = std::atan2(-fy, horizontal);
  double yaw = 0.0;
  double roll = 0.0;
  if (horizontal < 1e-6) {
    // Gimbal lock: forward is vertical, yaw and roll turn about the same axis. Report it
    // all as yaw; with roll 0 the right vector is (cos y, 0, -sin y).
    yaw = std::atan2(-rz, rx);
  } else {
    // Both arguments carry the factor cos(pitch), which is positive here and cancels out.
    yaw = std::atan2(fx, fz);
    // Roll is what remains once yaw and pitch are applied: measured against the right and
    // up vectors of the roll-free rotation, which stays well conditioned near the poles.
    const double sp = std::sin(pitch), cp = std::cos(pitch);
    const double sy = std::sin(yaw), cy = std::cos(yaw);
    const double alongRight = rx * cy - rz * sy;
    const double alongUp = rx * sp * sy + ry * cp + rz * sp * cy;
    roll = std::atan2(alongUp, alongRight);
  }

  // fmod keeps the sign, so -90 becomes 270. The last check follows the cast because a double just
  // under 360 can round up to 360 as a float.
  auto toDegrees = [](double radians) {
    double d = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (d < 0.0)
      d += 360.0;
    const auto f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
  };
  return {toDegrees(pitch), toDegrees(yaw), toDegrees(roll)};
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // The angle of the relative rotation conj(a) * b, via atan2 (accurate at every size).
  const glm::quat d = glm::conjugate(SafeNormalize(a)) * SafeNormalize(b);
  const float s = glm::length(glm::vec3(d.x, d.y, d.z));
  // q and -q are the same rotation, so the absolute value keeps the result within 180. For a
  // quarter turn both arguments are 0.707, giving 45 degrees, doubled to 90.
  return 2.0f * std::atan2(s, std::abs(d.w)) * kRad2Deg;
}

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  // Negating b keeps its rotation but takes the shorter arc. The inputs are blended as given, so
  // unequal lengths would shift the weights.
  const glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
  return SafeNormalize(a * (1.0f - t) + end * t);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  const glm::quat start = SafeNormalize(a);
  glm::quat end = SafeNormalize(b);
  float cosTheta = glm::dot(start, end);
  if (cosTheta < 0.0f) {
    end = -end;
    cosTheta = -cosTheta;
  }
  // Here theta is under about 1.8 degrees and the divisions by sinTheta would lose precision, or
  // divide by zero for equal rotations; a normalised lerp is nearly identical.
  if (cosTheta > 0.9995f)
    return SafeNormalize(start * (1.0f - t) + end * t);
  const float theta = std::acos(std::min(cosTheta, 1.0f));
  const float sinTheta = std::sin(theta);
  // For rotations 90 degrees apart theta is 45, and at t = 0.5 both weights are 0.383 / 0.707 =
  // 0.541.
  return SafeNormalize(start * (std::sin((1.0f - t) * theta) / sinTheta) +
                       end * (std::sin(t * theta) / sinTheta));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Guards the division below even when maxDegrees is negative and the next test fails.
  if (angle == 0.0f)
    return to;
  if (maxDegrees >= angle)
    return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3.
  return Slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 a = SafeNormalize(from);
  const glm::vec3 b = SafeNormalize(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f))
    return kIdentity;
  const float d = glm::dot(a, b);
  // Near opposite, both 1 + d and the cross product used below shrink toward zero and leave no
  // reliable axis.
  if (d < -0.999999f) {
    // Opposite: half a turn about any axis perpendicular to `a`.
    glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
    // The cross product with x vanishes when a lies along x; y is then perpendicular to it.
    if (glm::dot(axis, axis) < 1e-6f)
      axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
    axis = glm::normalize(axis);
    return glm::quat(0.0f, axis.x, axis.y, axis.z);
  }
  const glm::vec3 c = glm::cross(a, b);
  // For an angle θ, w is 1 + cos θ and the vector part has length sin θ, which normalise to the
  // cosine and sine of θ/2. At 90 degrees both are 1 and become 0.707.
  return SafeNormalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = SafeNormalize(forward);
  if (f == glm::vec3(0.0f))
    return kIdentity;
  // The operand order gives +x for up = +y and forward = +z. A non-finite up becomes zero and so
  // takes the shortest-turn branch.
  const glm::vec3 side = glm::cross(IsFinite(up) ? up : glm::vec3(0.0f), f);
  const float sideLength = glm::length(side);
  // Up parallel to forward (or zero): no roll information; take the shortest turn.
  if (!(sideLength > 1e-6f * std::max(1.0f, glm::length(up)))) {
    return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
  }
  const glm::vec3 right = side / sideLength;
  const glm::vec3 trueUp = glm::cross(f, right);
  // glm::mat3 takes columns, which are the images of x, y and z.
  return SafeNormalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

}  // namespace engine::math
