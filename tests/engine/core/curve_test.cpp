/*
 * Pins down how a curve of time-sorted keys is edited and sampled. The sampling tests build curves
 * through the static helpers or a key list and compare Evaluate with values worked out from the
 * cubic Hermite formula, at the keys, between them and beyond the ends. The editing tests follow
 * the indices that AddKey and MoveKey return, since a key's index shifts as others are placed
 * before it. The last test walks a curve with a name-recording visitor, which fixes the field
 * names and nesting it reports.
 */
#include "engine/core/curve.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Both tangents equal the line's slope, 10 / 2 = 5, and a Hermite segment with such tangents
// reduces to the straight line, so t = 0.5 gives 2.5.
TEST(AnimationCurve, LinearCurveIsExactHermite) {
  const AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 10);
  struct Case {
    float t, value;
  };
  const Case cases[] = {{0, 0}, {0.5f, 2.5f}, {1, 5}, {1.5f, 7.5f}, {2, 10}};
  for (const Case& k : cases)
    EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.value) << k.t;
}

TEST(AnimationCurve, ClampsBeforeAndAfter) {
  const AnimationCurve c = AnimationCurve::Linear(1, -3, 2, 7);
  for (const float t : {-100.0f, 0.0f, 1.0f})
    EXPECT_EQ(c.Evaluate(t), -3) << t;
  for (const float t : {2.0f, 3.0f, 1e9f})
    EXPECT_EQ(c.Evaluate(t), 7) << t;
  // NaN compares false with every key time, so the outcome depends on how the range checks are
  // written; it has to land on the first value.
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), -3);
}

TEST(AnimationCurve, SingleKeyIsConstantAndNoKeysIsZero) {
  AnimationCurve c;
  EXPECT_EQ(c.Evaluate(0), 0);
  EXPECT_EQ(c.Evaluate(5), 0);
  // The fields are time, value, in-tangent and out-tangent. With a single key there is no segment,
  // so the steep tangents have no effect.
  c.AddKey(Keyframe{2, 4, 10, -10});
  for (const float t : {-1.0f, 2.0f, 3.0f})
    EXPECT_EQ(c.Evaluate(t), 4) << t;
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Zero tangents: smooth step, symmetric about the midpoint.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // Zero tangents leave 3s² - 2s³: at s = 0.25 that is 0.1875 - 0.03125 = 0.15625, and 0.75
  // mirrors it.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);

  // Rising out-tangent and falling in-tangent between equal values: a bump.
  const AnimationCurve bump({{0, 0, 0, 2}, {1, 0, -2, 0}});
  // At the midpoint a Hermite segment is the mean of the values plus length * (out - in) / 8, here
  // 0 + (2 + 2) / 8 = 0.5.
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 0.5f);

  // Tangents are slopes: scaled by the segment length (4 here).
  const AnimationCurve wave({{0, 0, 0, 1}, {4, 0, 1, 0}});
  EXPECT_NEAR(wave.Evaluate(2), 0, 1e-6f);
  // At s = 0.25 the two tangent weights are 0.140625 and -0.046875; their sum 0.09375 times the
  // length 4 gives 0.375. Without the length scaling it would be 0.09375.
  EXPECT_FLOAT_EQ(wave.Evaluate(1), 0.375f);
  const float h = 1e-3f;
  // Finite differences at both ends measure the slope in curve time. The tolerance leaves room for
  // the curvature inside h, which alone moves the quotient to about 0.99925.
  EXPECT_NEAR((wave.Evaluate(h) - wave.Evaluate(0)) / h, 1, 2e-3f);
  EXPECT_NEAR((wave.Evaluate(4) - wave.Evaluate(4 - h)) / h, 1, 2e-3f);

  // The out-tangent of the left key and the in-tangent of the right key are the ones used.
  const AnimationCurve sides({{0, 0, 100, 0}, {1, 1, 0, 100}});
  EXPECT_FLOAT_EQ(sides.Evaluate(0.5f), 0.5f);

  // An infinite tangent makes a stepped segment.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
  // The left value holds right up to the next key, whose own value applies from its exact time.
  EXPECT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(2, 20), 0);
  // The returned index is the place after sorting: time 0 goes in front of the key at 2, so it is
  // 0 again.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 10), 1);
  EXPECT_EQ(c.AddKey(1, 99), -1);  // a key already sits at t = 1
  ASSERT_EQ(c.length(), 3u);
  EXPECT_EQ(c[0].time, 0);
  EXPECT_EQ(c[1].value, 10);
  EXPECT_EQ(c[2].time, 2);

  // The key leaves index 0 and passes the keys at 1 and 2, so its new index is 2. Indices held
  // from before a move may therefore name other keys.
  EXPECT_EQ(c.MoveKey(0, {5, 50, 0, 0}), 2);
  EXPECT_EQ(c[0].time, 1);
  EXPECT_EQ(c[2].value, 50);
  // Moving onto another key's time keeps the old time.
  EXPECT_EQ(c.MoveKey(2, {1, 7, 0, 0}), 2);
  // Only the time is refused; the new value 7 is still taken.
  EXPECT_EQ(c[2].time, 5);
  EXPECT_EQ(c[2].value, 7);
  // Index 3 is one past the last of three keys, so nothing moves and -1 comes back.
  EXPECT_EQ(c.MoveKey(3, {9, 9, 0, 0}), -1);

  c[1].value = -1;  // index access edits in place
  EXPECT_EQ(c.Evaluate(2), -1);
  EXPECT_TRUE(c.RemoveKey(0));
  EXPECT_FALSE(c.RemoveKey(5));
  EXPECT_EQ(c.length(), 2u);
  EXPECT_EQ(c[0].time, 2);

  AnimationCurve unsorted;
  // Writing to keys directly bypasses the sorting in AddKey, so the order has to be restored by
  // OnAfterDeserialize before the curve is used.
  unsorted.keys = {{3, 3, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}};
  unsorted.OnAfterDeserialize();
  EXPECT_EQ(unsorted[0].time, 1);
  EXPECT_EQ(unsorted[2].time, 3);
}

TEST(AnimationCurve, CopiesOwnTheirKeys) {
  const AnimationCurve original = AnimationCurve::Linear(0, 0, 1, 1);
  AnimationCurve copy = original;
  // Edits the copy both in place and by growing it, so shared key storage would show up in the
  // original's value or its length.
  copy[1].value = 5;
  copy.AddKey(2, 2);
  EXPECT_EQ(original.length(), 2u);
  EXPECT_EQ(original[1].value, 1);
  EXPECT_FLOAT_EQ(original.Evaluate(0.5f), 0.5f);
  EXPECT_NE(copy, original);
}

TEST(AnimationCurve, StaticHelpers) {
  const AnimationCurve k = AnimationCurve::Constant(0, 3, 7);
  for (const float t : {-1.0f, 0.0f, 1.5f, 3.0f, 4.0f})
    EXPECT_EQ(k.Evaluate(t), 7) << t;
  // Both ends sit at time 1, where the slope would be 3 / 0. The test asks just for a finite
  // result, not for which end wins.
  const AnimationCurve degenerate = AnimationCurve::Linear(1, 2, 1, 5);
  EXPECT_TRUE(std::isfinite(degenerate.Evaluate(1)));
  EXPECT_EQ(AnimationCurve::Linear(0, 0, 2, 4)[0].outTangent, 2);
  EXPECT_EQ(AnimationCurve::Linear(0, 0, 2, 4)[1].inTangent, 2);
}

// Records the names a record reports, in order.
class NameRecorder final : public Visitor {
 public:
  NameRecorder() : Visitor(Mode::Other) {}
  std::vector<std::string> names;
  // Each overload copies the name into an owned string, so the list does not depend on how long
  // the view stays valid.
  void Value(std::string_view n, bool&) override { names.emplace_back(n); }
  void Value(std::string_view n, std::int32_t&) override { names.emplace_back(n); }
  void Value(std::string_view n, std::int64_t&) override { names.emplace_back(n); }
  void Value(std::string_view n, float&) override { names.emplace_back(n); }
  void Value(std::string_view n, double&) override { names.emplace_back(n); }
  void Value(std::string_view n, std::string&) override { names.emplace_back(n); }
  void Value(std::string_view n, glm::vec2&) override { names.emplace_back(n); }
  void Value(std::string_view n, glm::vec3&) override { names.emplace_back(n); }
  void Value(std::string_view n, glm::vec4&) override { names.emplace_back(n); }
  void Value(std::string_view n, glm::quat&) override { names.emplace_back(n); }
  void Value(std::string_view n, RefBase&) override { names.emplace_back(n); }
  void Value(std::string_view n, AssetRefBase&) override { names.emplace_back(n); }
  void Value(std::string_view n, CallList&) override { names.emplace_back(n); }
  bool BeginObject(std::string_view n) override {
    names.emplace_back("{" + std::string(n));
    return true;
  }
  void EndObject() override { names.emplace_back("}"); }
  bool BeginArray(std::string_view n, std::size_t& size) override {
    names.emplace_back("[" + std::string(n) + ":" + std::to_string(size));
    return true;
  }
  void EndArray() override { names.emplace_back("]"); }
};

TEST(AnimationCurve, ReflectionFieldNames) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  NameRecorder v;
  v("curve", c);
  // The array entry carries its element count, and the two keys are objects with empty names,
  // hence the bare "{". Renaming or reordering a reported field breaks this list.
  const std::vector<std::string> want = {"{curve",     "[keys:2", "{", "time", "value", "inTangent",
                                         "outTangent", "}",       "{", "time", "value", "inTangent",
                                         "outTangent", "}",       "]", "}"};
  EXPECT_EQ(v.names, want);
}

}  // namespace
}  // namespace engine
