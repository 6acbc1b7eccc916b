#pragma once
// The engine's math layer: scalar helpers, damped smoothing and rotation helpers.
//
// Conventions (the whole engine and the stored content depend on them):
//  - y up, z forward, x right (left-handed).
//  - Euler angles are degrees applied z (roll), then x (pitch), then y (yaw, last):
//    q = qy * qx * qz, each built with glm::angleAxis about the unit axis.
//    Positive yaw turns +z toward +x (clockwise seen from above); positive pitch turns
//    +z toward -y; positive roll turns +x toward +y.
//  - Every Euler component read back lies in [0, 360).
//  - a * b applies b in a's local frame (plain glm Hamilton product).
//  - "Zero rotation" is identity. A rotation read from outside (a setter, content) that
//    is all zero, or not finite, is treated as identity instead of becoming NaN.
//  - "Sign-keeping modulo" is std::fmod: the result has the sign of the dividend.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Vectors shorter than this count as zero (no direction) everywhere in the engine.
inline constexpr float kNormalizeEpsilon = 1e-5f;
// SmoothDamp never uses a smoothing time below this (it divides by it).
inline constexpr float kMinSmoothTime = 0.0001f;

// ---- Scalars ------------------------------------------------------------------------

[[nodiscard]] float Clamp01(float value);
// Linear interpolation with t clamped to [0, 1].
[[nodiscard]] float Lerp(float a, float b, float t);
[[nodiscard]] float LerpUnclamped(float a, float b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
[[nodiscard]] float InverseLerp(float a, float b, float value);
// True when a and b differ by less than a millionth of the larger magnitude (a relative
// test; two exact zeros or denormal-close values compare equal).
[[nodiscard]] bool Approximately(float a, float b);

// Floor-based wrap: the result lies in [0, length) for any t (negative t wraps from the
// top, Repeat(-1, 360) == 359). length <= 0 gives 0.
[[nodiscard]] float Repeat(float t, float length);
// Goes 0 -> length -> 0 as t increases, period 2 * length; result in [0, length].
[[nodiscard]] float PingPong(float t, float length);
// WrapAngle180(a) = std::fmod(a, 360), then minus 360 when the result is above 180.
// Because fmod keeps the sign of `a`, this is a one-sided wrap:
//  - a >= 0 gives (-180, 180]   (270 -> -90, 540 -> 180);
//  - a < 0 is only reduced by fmod: (-360, 0]   (-45 -> -45, -540 -> -180, -300 -> -300).
// Use DeltaAngle(0, a) for a result in (-180, 180] for every input.
[[nodiscard]] float WrapAngle180(float degrees);
// Shortest signed difference target - current in degrees, in (-180, 180].
[[nodiscard]] float DeltaAngle(float currentDegrees, float targetDegrees);

// Moves current toward target by at most maxDelta (never past it).
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target,
                                    float maxDelta);

// Critically damped spring (Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out
// Smoothing"). `velocity` is carried by the caller between calls. `smoothTime` is roughly
// the time to reach the target (never below kMinSmoothTime); the distance the spring
// chases is limited to maxSpeed * smoothTime (pass infinity for no limit). A result that
// passes the original target ends exactly on it with zero velocity.
[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed, float deltaTime);
// Vector version: the chased offset's length is limited to maxSpeed * smoothTime, and the
// overshoot test is dot(target - current, result - target) > 0.
[[nodiscard]] glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                                   glm::vec3& velocity, float smoothTime, float maxSpeed,
                                   float deltaTime);

// ---- Vectors ------------------------------------------------------------------------

// v / |v|, or `fallback` when |v| < kNormalizeEpsilon (or v is not finite).
[[nodiscard]] glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback = {});

// ---- Rotations ----------------------------------------------------------------------

// q / |q|, or identity when q is (near) zero or not finite. Use on every rotation read
// from outside.
[[nodiscard]] glm::quat SafeNormalize(const glm::quat& q);
// Rotation of `degrees` about `axis` (any length); identity for a (near) zero axis.
[[nodiscard]] glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// q = qy * qx * qz from (pitch x, yaw y, roll z) in degrees.
[[nodiscard]] glm::quat EulerToQuat(const glm::vec3& degrees);
// The z-x-y decomposition of q, each component in [0, 360). Pitch is taken in [-90, 90]
// (so it reads back as [0, 90] or [270, 360)). At gimbal lock (pitch +-90) roll is 0 and
// the whole turn about the vertical is reported as yaw. Never NaN.
[[nodiscard]] glm::vec3 QuatToEuler(const glm::quat& q);
// Angle between two rotations in degrees, in [0, 180].
[[nodiscard]] float Angle(const glm::quat& a, const glm::quat& b);
// Normalised lerp with t clamped to [0, 1], along the shortest path.
[[nodiscard]] glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical interpolation with t clamped to [0, 1], along the shortest path.
[[nodiscard]] glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Turns `from` toward `to` by at most maxDegrees (never past it; negative counts as 0).
[[nodiscard]] glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// The smallest rotation taking direction `from` to direction `to` (identity when either
// is near zero; a half turn about some perpendicular axis when they are opposite).
[[nodiscard]] glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Rotation whose +z is `forward` and whose +y is as close to `up` as possible.
// forward near zero gives identity; forward parallel to up gives the smallest rotation
// taking +z to forward (so looking straight down is a pitch of 90 with yaw 0).
[[nodiscard]] glm::quat LookRotation(const glm::vec3& forward,
                                     const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace engine::math
