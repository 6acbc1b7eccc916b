/*
 * Checks the raw 64-bit generator, the ranged int and float draws, and the clock seed shared by
 * the whole process. Tests with fixed seeds draw the same numbers on each run, so their
 * statistical limits hold every time or fail every time. Two generators are compared by making the
 * same calls on both, since one extra draw would put them out of step.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Published reference outputs of splitmix64 (seed 0) and xoshiro256** (state 1, 2, 3, 4):
// seeded runs stored by players and bots replay only while these hold.
TEST(RandomBits, MatchesTheReferenceGenerators) {
  const RandomBits seeded(0);
  EXPECT_EQ(seeded.state(), (RandomBits::State{0xe220a8397b1dcdafull, 0x6e789e6aa1b965f4ull,
                                               0x06c45d188009454full, 0xf88bb8a8724c81ecull}));
  RandomBits bits;
  ASSERT_TRUE(bits.SetState({1, 2, 3, 4}));
  // First value by hand: the second state word 2 times 5 is 10, rotated left by 7 bits is 1280,
  // times 9 is 11520. The step then turns that word into 2 ^ (3 ^ 1) = 0, so the second output is
  // 0.
  const std::uint64_t expected[] = {11520u, 0u, 1509978240u, 1215971899390074240u};
  for (const std::uint64_t value : expected)
    EXPECT_EQ(bits.NextU64(), value);
}

TEST(RandomBits, RefusesTheAllZeroState) {
  RandomBits bits(5);
  const RandomBits::State before = bits.state();
  // An all-zero state maps to itself in xoshiro and would yield zeros forever, so the call must
  // fail and keep the old state.
  EXPECT_FALSE(bits.SetState({0, 0, 0, 0}));
  EXPECT_EQ(bits.state(), before);
}

TEST(RandomBits, BelowIsUniformAndAlwaysAdvances) {
  RandomBits bits(99);
  std::array<int, 6> counts{};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    const std::uint64_t value = bits.Below(6);
    ASSERT_LT(value, 6u);
    ++counts[value];
  }
  // Five standard deviations around 10000 each.
  for (const int count : counts)
    EXPECT_NEAR(count, kDraws / 6, 460);

  // Bounds 0 and 1 leave only the result 0, yet each call still uses up one raw draw, so two of
  // them match two NextU64 calls.
  RandomBits a(3);
  RandomBits b(3);
  EXPECT_EQ(a.Below(0), 0u);
  EXPECT_EQ(a.Below(1), 0u);
  b.NextU64();
  b.NextU64();
  EXPECT_EQ(a.state(), b.state());
}

TEST(RandomBits, NextUnitStaysBelowOne) {
  RandomBits bits(1);
  for (int i = 0; i < 10000; ++i) {
    const double value = bits.NextUnit();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
  }
}

TEST(Random, SameSeedSameSequence) {
  Random a(1234);
  Random b(1234);
  Random other(1235);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const int value = a.Range(0, 1000000);
    EXPECT_EQ(value, b.Range(0, 1000000));
    differences += value != other.Range(0, 1000000) ? 1 : 0;
    EXPECT_EQ(a.Value(), b.Value());
    EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
  }
  EXPECT_GT(differences, 90);

  a.Seed(77);
  b.Seed(77);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30));
}

TEST(Random, IntRangeExcludesTheMaximum) {
  Random random(5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

  EXPECT_EQ(random.Range(7, 7), 7);
  EXPECT_EQ(random.Range(INT_MIN, INT_MIN), INT_MIN);
  for (int i = 0; i < 1000; ++i) {
    // The width here is 2^32 - 1, which does not fit in an int, so it must not be computed with
    // int subtraction.
    const int wide = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
}

TEST(Random, IntRangeSwapsReversedBounds) {
  Random random(6);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i)
    seen.insert(random.Range(4, 1));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random random(8);
  for (const float value : {2.0f, -0.0f, -7.25f, 1e30f})
    EXPECT_EQ(random.Range(value, value), value);

  struct Bounds {
    float a;
    float b;
  };
  const Bounds cases[] = {
      {0.0f, 1.0f}, {0.1f, 0.3f}, {-5.0f, -4.9f}, {3.0f, -3.0f}, {1e-6f, 2e-6f}};
  for (const Bounds& c : cases) {
    const float lo = std::min(c.a, c.b);
    const float hi = std::max(c.a, c.b);
    // Each extreme starts at the opposite end, so the spread checks pass only if draws really come
    // within 1% of both ends.
    float smallest = hi;
    float largest = lo;
    for (int i = 0; i < 5000; ++i) {
      const float value = random.Range(c.a, c.b);
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
      smallest = std::min(smallest, value);
      largest = std::max(largest, value);
    }
    // Spread over the whole interval, not stuck at one end.
    EXPECT_LT(smallest, lo + (hi - lo) * 0.01f);
    EXPECT_GT(largest, hi - (hi - lo) * 0.01f);
  }
}

TEST(Random, ValueStaysWithinZeroAndOne) {
  Random random(9);
  double sum = 0.0;
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
  }
  EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

TEST(Random, UnseededSourcesDiffer) {
  Random a;
  Random b;
  std::vector<int> first;
  std::vector<int> second;
  for (int i = 0; i < 8; ++i) {
    first.push_back(a.Range(0, 1 << 30));
    second.push_back(b.Range(0, 1 << 30));
  }
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace engine

namespace {

TEST(ClockSeed, ASeededRunRepeatsItsClockSeedsAndAnUnseededOneDoesNot) {
  engine::SetClockSeedOverride(7);
  // Successive calls differ within one run; setting the same override again restarts the sequence
  // from its first value.
  const std::uint64_t a1 = engine::ClockSeed();
  const std::uint64_t a2 = engine::ClockSeed();
  engine::SetClockSeedOverride(7);
  EXPECT_EQ(engine::ClockSeed(), a1);
  EXPECT_EQ(engine::ClockSeed(), a2);
  EXPECT_NE(a1, a2);
  // Clears the override, which would otherwise outlive this test and fix the seeds of later ones
  // in the process.
  engine::SetClockSeedOverride(std::nullopt);
  EXPECT_NE(engine::ClockSeed(), engine::ClockSeed());
}

}  // namespace
