/*
 * Checks the math helpers against closed forms, hand-worked numbers and round trips. The Euler
 * tests settle the rotation order and signs first, and later rotation tests use EulerToQuat to
 * build their expected values. Rotations are mostly compared with SameRotation rather than
 * component by component, because a quaternion and its negative describe the same turn. The
 * damping tests feed each returned value and the updated velocity back into the next step, as a
 * caller must do from frame to frame.
 */
#include "engine/core/math.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/glm_checks.h"

namespace engine::math {
namespace {

// Serves both as the "no speed limit" argument of SmoothDamp and as a non-finite input.
constexpr float kInf = std::numeric_limits<float>::infinity();
using fs_test::Finite;
using fs_test::kX;
using fs_test::kY;
using fs_test::kZ;
using fs_test::Near;
using fs_test::SameRotation;

// Each read-back component lies in [0, 360) and equals the written angle modulo 360.
void ExpectEulerEquivalent(const glm::vec3& got, const glm::vec3& want, float tol = 2e-3f) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(got[i], 0.0f) << "component " << i;
    EXPECT_LT(got[i], 360.0f) << "component " << i;
    // Comparing through DeltaAngle makes the check circular: 359.999 against 0 counts as 0.001
    // apart, not almost a full turn.
    EXPECT_NEAR(DeltaAngle(got[i], want[i]), 0.0f, tol)
        << "component " << i << ": " << got[i] << " vs " << want[i];
  }
}

// ---- Euler convention ---------------------------------------------------------------

TEST(MathEuler, OrderIsZThenXThenY) {
  // The vector holds pitch, yaw and roll in degrees about x, y and z. In the product below the
  // rightmost factor acts on a vector first, so roll comes first and yaw last.
  const glm::quat q = EulerToQuat({30, 45, 60});
  const glm::quat qy = glm::angleAxis(glm::radians(45.0f), kY);
  const glm::quat qx = glm::angleAxis(glm::radians(30.0f), kX);
  const glm::quat qz = glm::angleAxis(glm::radians(60.0f), kZ);
  EXPECT_TRUE(SameRotation(q, qy * qx * qz));

  // Closed forms of Ry(yaw) Rx(pitch) Rz(roll) applied to the unit axes.
  const float p = glm::radians(30.0f), y = glm::radians(45.0f), r = glm::radians(60.0f);
  // For pitch 30 and yaw 45 this is about (0.612, -0.5, 0.612); roll does not appear since it
  // turns about +z itself.
  const glm::vec3 forward{std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
  const glm::vec3 rightNoRoll{std::cos(y), 0, -std::sin(y)};
  const glm::vec3 upNoRoll{std::sin(p) * std::sin(y), std::cos(p), std::sin(p) * std::cos(y)};
  EXPECT_TRUE(Near(q * kZ, forward));
  // Roll mixes the unrolled right and up axes, and these two lines fix its direction.
  EXPECT_TRUE(Near(q * kX, std::cos(r) * rightNoRoll + std::sin(r) * upNoRoll));
  EXPECT_TRUE(Near(q * kY, -std::sin(r) * rightNoRoll + std::cos(r) * upNoRoll));
}

TEST(MathEuler, SingleAxisSigns) {
  struct Case {
    glm::vec3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, kZ, kX},    // positive yaw turns +z toward +x
      {{0, 90, 0}, kX, -kZ},   // ... and +x toward -z
      {{90, 0, 0}, kZ, -kY},   // positive pitch turns +z toward -y
      {{0, 0, 90}, kX, kY},    // positive roll turns +x toward +y
      {{0, -90, 0}, kZ, -kX},  // negative yaw
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(EulerToQuat(c.euler) * c.in, c.out))
        << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
  }
}

TEST(MathEuler, ReadBackInRangeAndEquivalent) {
  // Every pitch here stays within 89 degrees of level, so the angles can be compared one by one.
  // Beyond 90 another triple comes back for the same rotation: pitch 100 reads as pitch 80 with
  // yaw and roll 180.
  const glm::vec3 table[] = {
      {0, 0, 0},      {30, 45, 60},   {-30, -45, -60}, {10, 370, 0},    {0, -90, 0},
      {0, 720, -720}, {89, 12, 34},   {-89, 200, 300}, {45, -450, 725}, {0, 359.5f, 0},
      {1, 1, 1},      {80, 180, 180}, {-10, 0, 179},   {0, 0, -1e-3f},
  };
  for (const glm::vec3& e : table) {
    SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
    const glm::vec3 back = QuatToEuler(EulerToQuat(e));
    ExpectEulerEquivalent(back, e);
    EXPECT_TRUE(SameRotation(EulerToQuat(back), EulerToQuat(e)));
  }
  EXPECT_EQ(QuatToEuler(glm::quat(1, 0, 0, 0)), glm::vec3(0));
}

TEST(MathEuler, GimbalLockHasNoNaNAndRoundTrips) {
  // At pitch 90 or -90 yaw and roll turn about the same line, so many triples give one rotation.
  // The loop therefore checks range and rotation, not the separate angles.
  const glm::vec3 table[] = {{90, 30, 20},  {-90, 30, 20},      {270, 10, 0},
                             {90, 0, 0},    {89.9999f, 40, 50}, {-89.999f, 300, 10},
                             {90, -45, 45}, {-90, 720, -30}};
  for (const glm::vec3& e : table) {
    SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
    const glm::quat q = EulerToQuat(e);
    const glm::vec3 back = QuatToEuler(q);
    ASSERT_TRUE(Finite(back));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(EulerToQuat(back), q, 1e-5f));
  }
  // Exactly locked: pitch reads 90 (or 270) and the roll is folded into the yaw.
  const glm::vec3 locked = QuatToEuler(EulerToQuat({90, 30, 20}));
  EXPECT_NEAR(locked.x, 90.0f, 1e-3f);
  EXPECT_NEAR(locked.z, 0.0f, 1e-3f);
  // At pitch 90 only yaw minus roll matters, so 30 and 20 fold into a yaw of 10 with no roll.
  EXPECT_NEAR(locked.y, 10.0f, 1e-2f);
}

TEST(MathEuler, RandomRotationsRoundTrip) {
  // A fixed seed gives the same sequence on each run, so a failing index can be reproduced.
  std::uint32_t state = 12345;
  auto next = [&state] {
    // Unsigned arithmetic wraps modulo 2^32. The top 24 bits fit a float exactly, and the scaling
    // maps them to [-1, 1).
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  };
  for (int i = 0; i < 500; ++i) {
    const glm::quat q = SafeNormalize(glm::quat(next(), next(), next(), next()));
    const glm::vec3 e = QuatToEuler(q);
    ASSERT_TRUE(Finite(e));
    EXPECT_TRUE(SameRotation(EulerToQuat(e), q, 1e-5f)) << i;
  }
}

TEST(MathEuler, ZeroAndNonFiniteQuaternionsAreIdentity) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The constructor takes w first, so (1, 0, 0, 0) is the identity. 1e-30 is not zero, but its
  // square underflows to zero in a float.
  for (const glm::quat& q : {glm::quat(0, 0, 0, 0), glm::quat(nan, 0, 0, 0),
                             glm::quat(1e-30f, 0, 0, 0), glm::quat(kInf, 1, 0, 0)}) {
    const glm::quat n = SafeNormalize(q);
    EXPECT_EQ(n, glm::quat(1, 0, 0, 0));
    // QuatToEuler receives the raw quaternion, so it has to cope with bad input without the caller
    // normalizing first.
    EXPECT_EQ(QuatToEuler(q), glm::vec3(0));
  }
  EXPECT_TRUE(SameRotation(SafeNormalize(glm::quat(2, 0, 0, 0)), glm::quat(1, 0, 0, 0)));
  EXPECT_EQ(EulerToQuat(glm::vec3(0)), glm::quat(1, 0, 0, 0));
}

// ---- Scalars ------------------------------------------------------------------------

TEST(MathScalar, WrapAngle180KeepsTheSignOfFmod) {
  struct Case {
    float in, out;
  };
  // A remainder above 180 has 360 taken off: 270 gives -90, while 540 leaves exactly 180 and
  // stays. A negative remainder is left alone, so results may lie below -180.
  const Case cases[] = {
      {-45, -45},
      {270, -90},
      {540, 180},
      {-540, -180},
      {180, 180},
      {181, -179},
      {0, 0},
      {360, 0},
      {720.5f, 0.5f},
      {-180, -180},
      {90, 90},
      // fmod keeps the sign: negative inputs are only reduced into (-360, 0].
      {-300, -300},
      {-660, -300},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(WrapAngle180(c.in), c.out) << c.in;
}

TEST(MathScalar, RepeatPingPongDeltaAngle) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // PingPong folds a repeat of twice the length: for -1 and 3, the repeat over 6 is 5, and 3 - |5
  // - 3| = 1. A zero length must give 0 instead of dividing by zero.
  const Case cases[] = {
      {0, 3, 0, 0},  {1, 3, 1, 1},          {3, 3, 0, 3},  {4, 3, 1, 2},
      {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f}, {-3, 3, 0, 3}, {5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.repeat) << c.t << " " << c.length;
    EXPECT_FLOAT_EQ(PingPong(c.t, c.length), c.pingPong) << c.t << " " << c.length;
  }
  EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
  // Adding 360 to -1e-9 rounds to exactly 360 in a float, so the result must be brought back below
  // the length.
  const float r = Repeat(-1e-9f, 360);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 360.0f);

  struct Delta {
    float current, target, delta;
  };
  // Differences take the short way round: 10 to 350 is -20, not 340. A half turn reads +180 in
  // either direction, as 0 to -180 shows.
  const Delta deltas[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180},  {0, -180, 180},
                          {0, 540, 180},  {90, -90, 180}, {-720, 30, 30}, {5, 5, 0}};
  for (const Delta& d : deltas) {
    EXPECT_FLOAT_EQ(DeltaAngle(d.current, d.target), d.delta) << d.current << " " << d.target;
  }
}

TEST(MathScalar, MoveTowardsClampLerpApproximately) {
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(MoveTowards(10, 10, 3), 10);
  // The distance is 5, so a step of 2 covers two fifths of (3, 4, 0).
  EXPECT_TRUE(Near(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2), {1.2f, 1.6f, 0}));
  EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 5), glm::vec3(3, 4, 0));
  // With no distance left there is no direction to divide out, and the point must stay where it
  // is.
  EXPECT_EQ(MoveTowards(glm::vec3(1), glm::vec3(1), 0), glm::vec3(1));

  EXPECT_EQ(Clamp01(-1), 0);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Clamp01(2), 1);
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1);
  EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12), 0.8f);
  // Equal ends would divide by zero; the answer is 0 even though 7 lies outside them.
  EXPECT_EQ(InverseLerp(5, 5, 7), 0);
  EXPECT_FLOAT_EQ(Lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(Lerp(2, 4, 2), 4);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 2), 6);

  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  // The tolerance grows with the values: 0.5 passes at a million, while 0.0001 fails at 1.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1.0f, 1.0001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-3f));
}

// ---- Damped smoothing ---------------------------------------------------------------

TEST(MathSmoothDamp, FloatFollowsTheGemsFormula) {
  // One step computed by hand from the formula (no speed limit, no overshoot).
  const float current = 2, target = 10, smoothTime = 0.5f, dt = 0.1f;
  float velocity = 1;
  const float omega = 2 / smoothTime, x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float offset = current - target;
  // The leading 1 is the starting velocity, written as a literal because the call below overwrites
  // the variable. Here omega is 4, e about 0.6703 and t -3.1, so the step ends near 2.56 with
  // velocity near 8.98.
  const float t = (1 + omega * offset) * dt;
  const float wantVelocity = (1 - omega * t) * e;
  const float want = target + (offset + t) * e;
  EXPECT_FLOAT_EQ(SmoothDamp(current, target, velocity, smoothTime, kInf, dt), want);
  EXPECT_FLOAT_EQ(velocity, wantVelocity);
}

TEST(MathSmoothDamp, FloatConvergesWithoutOvershoot) {
  for (const float target : {10.0f, -10.0f}) {
    float value = 0, velocity = 0, previous = 0;
    for (int i = 0; i < 600; ++i) {
      value = SmoothDamp(value, target, velocity, 0.3f, kInf, 1.0f / 60);
      // Starting from 0, magnitudes let one pair of checks cover both targets: the value may
      // neither pass the target nor move back.
      ASSERT_LE(std::abs(value), std::abs(target)) << "overshoot at step " << i;
      ASSERT_GE(std::abs(value), std::abs(previous)) << "went back at step " << i;
      previous = value;
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
}

TEST(MathSmoothDamp, FloatRespectsMaxSpeed) {
  const float maxSpeed = 5, dt = 1.0f / 60;
  float value = 0, velocity = 0;
  // At no more than 5 units a second, 2000 steps cover at most about 167 units, so the target
  // stays far off and the speed can settle.
  for (int i = 0; i < 2000; ++i) {
    const float before = value;
    value = SmoothDamp(value, 1000, velocity, 0.5f, maxSpeed, dt);
    ASSERT_LE((value - before) / dt, maxSpeed) << "step " << i;
    ASSERT_LE(velocity, maxSpeed) << "step " << i;
  }
  // Steady state: moving close to the limit (the discrete spring settles a little below).
  EXPECT_GT(velocity, 0.95f * maxSpeed);
  EXPECT_LT(value, 1000);
}

TEST(MathSmoothDamp, FloatOvershootEndsOnTargetWithZeroVelocity) {
  for (const float sign : {1.0f, -1.0f}) {
    float velocity = 100 * sign;
    // Unchecked, the formula would carry the value from 0 to about 8.2, well past 1. The step must
    // end on the target instead and drop the velocity, or the next step would leave it again.
    EXPECT_EQ(SmoothDamp(0, sign, velocity, 1, kInf, 0.1f), sign);
    EXPECT_EQ(velocity, 0);
  }
  // Already on the target.
  float velocity = 0;
  EXPECT_EQ(SmoothDamp(3, 3, velocity, 1, kInf, 0.1f), 3);
  EXPECT_EQ(velocity, 0);
}

TEST(MathSmoothDamp, ZeroSmoothTimeIsGuarded) {
  // The formula divides by the smoothing time, so zero needs a lower bound; the test requires just
  // finite results.
  float velocity = 0;
  const float v = SmoothDamp(0, 1, velocity, 0, kInf, 1.0f / 60);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_TRUE(std::isfinite(velocity));
  glm::vec3 vv(0);
  EXPECT_TRUE(Finite(SmoothDamp(glm::vec3(0), glm::vec3(1), vv, 0, kInf, 1.0f / 60)));
  EXPECT_TRUE(Finite(vv));
}

TEST(MathSmoothDamp, VectorConvergesAndLimitsTheOffset) {
  const glm::vec3 target{3, -4, 12};
  glm::vec3 value(0), velocity(0);
  for (int i = 0; i < 600; ++i) {
    value = SmoothDamp(value, target, velocity, 0.3f, kInf, 1.0f / 60);
    ASSERT_LE(glm::length(value), glm::length(target) + 1e-4f);
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));

  // With a speed limit, the first step chases a point maxSpeed * smoothTime away (the
  // offset's length is limited, its direction kept).
  glm::vec3 limitedVelocity(0);
  const glm::vec3 far{0, 0, 1000};
  // The limit is 2 * 0.5 = 1 unit, so a target 1000 away must act like one 1 unit away, which the
  // scalar call below reproduces.
  const glm::vec3 step = SmoothDamp(glm::vec3(0), far, limitedVelocity, 0.5f, 2, 0.1f);
  float scalarVelocity = 0;
  const float scalarStep = SmoothDamp(0, 1, scalarVelocity, 0.5f, kInf, 0.1f);
  EXPECT_TRUE(Near(step, glm::vec3(0, 0, scalarStep), 1e-6f));
  EXPECT_TRUE(Near(limitedVelocity, glm::vec3(0, 0, scalarVelocity), 1e-5f));
}

TEST(MathSmoothDamp, VectorOneBigStepEndsExactlyOnTarget) {
  const glm::vec3 current{1, 1, 1}, target{2, 3, 1};
  // The velocity points straight at the target and is large enough to pass it in one step.
  glm::vec3 velocity = 100.0f * (target - current);
  const glm::vec3 result = SmoothDamp(current, target, velocity, 1, kInf, 0.1f);
  EXPECT_EQ(result, target);
  EXPECT_EQ(velocity, glm::vec3(0));
}

// ---- Vectors and rotations ----------------------------------------------------------

TEST(MathRotation, SafeNormalizeVector) {
  EXPECT_TRUE(Near(SafeNormalize(glm::vec3(3, 0, 4)), {0.6f, 0, 0.8f}));
  EXPECT_EQ(SafeNormalize(glm::vec3(0)), glm::vec3(0));
  // A vector too short or not finite to normalize yields the second argument, which defaults to
  // zero.
  EXPECT_EQ(SafeNormalize(glm::vec3(1e-7f, 0, 0), kY), kY);
  EXPECT_EQ(SafeNormalize(glm::vec3(kInf, 0, 0), kZ), kZ);
}

TEST(MathRotation, AngleNlerpSlerpRotateTowards) {
  const glm::quat id(1, 0, 0, 0);
  const glm::quat yaw90 = EulerToQuat({0, 90, 0});
  EXPECT_NEAR(Angle(id, yaw90), 90, 1e-3f);
  // Negating a quaternion keeps its rotation, so the angle between the two is 0 rather than 360.
  EXPECT_NEAR(Angle(yaw90, -yaw90), 0, 1e-3f);
  EXPECT_NEAR(Angle(id, EulerToQuat({0, 0, 180})), 180, 1e-3f);

  // The blend factor is clamped to [0, 1], so -1 and 2 return the end rotations.
  EXPECT_TRUE(SameRotation(Nlerp(id, yaw90, -1), id));
  EXPECT_TRUE(SameRotation(Nlerp(id, yaw90, 2), yaw90));
  EXPECT_TRUE(SameRotation(Nlerp(id, yaw90, 0.5f), EulerToQuat({0, 45, 0})));
  // Shortest path whatever the sign of the second quaternion.
  EXPECT_TRUE(SameRotation(Nlerp(id, -yaw90, 0.5f), EulerToQuat({0, 45, 0})));
  EXPECT_NEAR(glm::length(Nlerp(id, -yaw90, 0.3f)), 1, 1e-6f);
  EXPECT_TRUE(SameRotation(Slerp(id, -yaw90, 1.0f / 3), EulerToQuat({0, 30, 0})));

  EXPECT_TRUE(SameRotation(RotateTowards(id, yaw90, 30), EulerToQuat({0, 30, 0})));
  // A step larger than the 90 degrees left returns the target exactly, without overshoot.
  EXPECT_EQ(RotateTowards(id, yaw90, 200), yaw90);
  // A negative step must not turn away from the target.
  EXPECT_TRUE(SameRotation(RotateTowards(id, yaw90, -5), id));
}

TEST(MathRotation, FromToRotation) {
  // Opposite vectors have a zero cross product and no unique turning axis, so the test checks
  // where the vector lands, not which axis was chosen. The last pair also shows that inputs need
  // not have unit length.
  const glm::vec3 pairs[][2] = {{kZ, kX}, {kZ, -kZ}, {kX, -kX}, {kY, -kY}, {{1, 2, 3}, {-3, 1, 0}}};
  for (const auto& p : pairs) {
    const glm::quat q = FromToRotation(p[0], p[1]);
    EXPECT_TRUE(Near(q * glm::normalize(p[0]), glm::normalize(p[1])));
    EXPECT_NEAR(glm::length(q), 1, 1e-6f);
  }
  EXPECT_EQ(FromToRotation(glm::vec3(0), kX), glm::quat(1, 0, 0, 0));
}

TEST(MathRotation, LookRotation) {
  EXPECT_TRUE(SameRotation(LookRotation(kX), EulerToQuat({0, 90, 0})));
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, -5}), EulerToQuat({0, 180, 0})));
  EXPECT_EQ(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(LookRotation(glm::vec3(1e-7f, 0, 0)), glm::quat(1, 0, 0, 0));

  // General case: +z goes to forward, +y stays in the plane of forward and up.
  const glm::vec3 f = glm::normalize(glm::vec3(1, -2, 3));
  const glm::quat q = LookRotation(f);
  EXPECT_TRUE(Near(q * kZ, f));
  // A horizontal right axis means the view has no roll, and the next check rules out the
  // upside-down solution.
  EXPECT_NEAR(glm::dot(q * kX, kY), 0, 1e-6f);
  EXPECT_GT(glm::dot(q * kY, kY), 0);

  // A custom up: looking along +z with +x as up is a roll of -90.
  EXPECT_TRUE(Near(LookRotation(kZ, kX) * kY, kX));

  // Forward parallel to up: no NaN, forward still honoured.
  for (const glm::vec3& dir : {kY, -kY, glm::vec3(0, -3, 0)}) {
    // The default up is parallel to these directions, so their cross product gives no right axis
    // and another one has to be found.
    const glm::quat p = LookRotation(dir);
    ASSERT_TRUE(Finite(p));
    EXPECT_TRUE(Near(p * kZ, glm::normalize(dir)));
  }
  EXPECT_TRUE(SameRotation(LookRotation(-kY), EulerToQuat({90, 0, 0})));
  // A zero up vector leaves the roll undefined; the result still has to be finite.
  EXPECT_TRUE(Finite(LookRotation(kX, glm::vec3(0))));
}

}  // namespace
}  // namespace engine::math
