/*
 * Checks the seeded generator: repeatable sequences, the limits of its draws, and saving and
 * restoring its state. Most tests compare two generators that should be in step, so one draw too
 * many or too few shows up as a difference. The RandomState tests go through
 * RandomExtensions::Save and Restore, which turn a generator into bytes and back.
 */
#include "toolkit/seeded_random.h"

#include <limits>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "toolkit/random_extensions.h"

namespace toolkit {
namespace {

TEST(SeededRandom, SameSeedSameSequence) {
  SeededRandom a(20240611);
  SeededRandom b(20240611);
  SeededRandom other(20240612);
  int differences = 0;
  for (int i = 0; i < 200; ++i) {
    const std::int32_t value = a.Next();
    EXPECT_EQ(value, b.Next());
    differences += value != other.Next() ? 1 : 0;
    EXPECT_EQ(a.Next(-50, 50), b.Next(-50, 50));
    EXPECT_EQ(a.NextDouble(), b.NextDouble());
  }
  // Neighbouring seeds may agree by chance, so up to 9 equal values out of 200 are tolerated.
  EXPECT_GT(differences, 190);
  // The sign of the seed counts: -1 and 1 must not start the same sequence.
  EXPECT_NE(SeededRandom(-1).Next(), SeededRandom(1).Next());
}

TEST(SeededRandom, DrawsWithinTheirRanges) {
  SeededRandom random(3);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 20000; ++i) {
    const std::int32_t any = random.Next();
    ASSERT_GE(any, 0);
    // The largest int32 value itself is never drawn, which matches the exclusive upper bound of
    // the other overload.
    ASSERT_LE(any, std::numeric_limits<std::int32_t>::max() - 1);
    const std::int32_t small = random.Next(-3, 2);
    ASSERT_GE(small, -3);
    ASSERT_LT(small, 2);
    seen.insert(small);
    // The distance between these bounds is 4294967295, too large for an int32. Only the upper
    // bound needs a check, as no int32 lies below the lower one.
    const std::int32_t wide = random.Next(std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
    ASSERT_LT(wide, std::numeric_limits<std::int32_t>::max());
    const double unit = random.NextDouble();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
  }
  // Equality demands that all five values turned up, the lower bound -3 included, while 2 stays
  // out.
  EXPECT_EQ(seen, (std::set<std::int32_t>{-3, -2, -1, 0, 1}));
}

TEST(SeededRandom, EqualBoundsGiveTheBoundAndStillDraw) {
  SeededRandom random(4);
  SeededRandom twin(4);
  EXPECT_EQ(random.Next(9, 9), 9);
  // Equal bounds still use up one draw, so the twin must take one to stay in step.
  // RandomExtensions::MinMax differs here: it draws nothing for equal bounds.
  twin.Next();
  EXPECT_EQ(random.Next(), twin.Next());
}

TEST(SeededRandom, ReversedBoundsThrow) {
  SeededRandom random(5);
  try {
    random.Next(2, 1);
    FAIL() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "'minValue' cannot be greater than maxValue.");
  }
}

TEST(SeededRandom, ClockSeededGeneratorsDiffer) {
  SeededRandom a = SeededRandom::FromClock();
  SeededRandom b = SeededRandom::FromClock();
  // Made back to back, the two must differ even if hardly any time passed between them.
  EXPECT_NE(a.state(), b.state());
}

TEST(RandomState, RestoreContinuesWhereSaveLeftOff) {
  SeededRandom random(6);
  for (int i = 0; i < 17; ++i)
    random.Next();
  // Saved after 17 draws, so a restore that merely started again from the seed would fail the
  // comparison below.
  const RandomState saved = RandomExtensions::Save(random);
  std::optional<SeededRandom> restored = RandomExtensions::Restore(saved);
  ASSERT_TRUE(restored.has_value());
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(restored->Next(0, 1000), random.Next(0, 1000));
}

TEST(RandomState, EmptyStateRestoresNothing) {
  // An empty state is a normal case with an empty result, whereas the malformed ones below throw.
  EXPECT_FALSE(RandomExtensions::Restore({}).has_value());
}

TEST(RandomState, MalformedStatesAreRefused) {
  // A good state has 33 bytes: the format number 1, then 32 bytes of generator state.
  const RandomState good = RandomExtensions::Save(SeededRandom(7));
  RandomState shorter = good;
  shorter.pop_back();
  RandomState longer = good;
  longer.push_back(0);
  RandomState otherFormat = good;
  otherFormat[0] = 2;
  RandomState zero(good.size(), 0);
  // The valid format byte is kept, so the refusal is due to the zero state bits and not to the
  // format.
  zero[0] = good[0];
  struct Case {
    RandomState state;
    const char* message;
  };
  const Case cases[] = {
      {shorter, "random state: expected 33 bytes, found 32"},
      {longer, "random state: expected 33 bytes, found 34"},
      {otherFormat, "random state: expected format 1, found 2"},
      {zero, "random state: all state bits are zero"},
  };
  for (const Case& c : cases) {
    try {
      (void)RandomExtensions::Restore(c.state);
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace toolkit
