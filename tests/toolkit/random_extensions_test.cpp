/*
 * Checks how the RandomExtensions helpers turn generator draws into numbers, booleans and list
 * elements. ScriptedRandom supplies chosen draws and counts them, which pins down the exact
 * arithmetic, while SeededRandom shows the behaviour with real draws.
 */
#include "toolkit/random_extensions.h"

#include <array>
#include <climits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/scripted_random.h"

namespace toolkit {
namespace {

using testing::ScriptedRandom;

TEST(RandomExtensions, MinMaxOfEqualBoundsDrawsNothing) {
  SeededRandom random(11);
  SeededRandom twin(11);
  EXPECT_EQ(RandomExtensions::MinMax(random, 5, 5), 5);
  // The twin has the same seed and drew nothing, so a hidden draw in MinMax would make the two
  // sequences differ here.
  EXPECT_EQ(random.Next(), twin.Next());

  // The script is empty, so a draw would fail the test by itself.
  ScriptedRandom scripted({});
  EXPECT_EQ(RandomExtensions::MinMax(scripted, -4, -4), -4);
  EXPECT_EQ(RandomExtensions::ListIndex(scripted, 1), 0);
  EXPECT_EQ(scripted.draws, 0);
}

TEST(RandomExtensions, MinMaxTakesOneDrawModuloTheSpan) {
  // The bounds 5 and 2 are put in order first, then the result is 2 + draw % 4: draw 3 gives 5 and
  // draw 4 wraps round to 2.
  ScriptedRandom scripted({0, 1, 2, 3, 4, 2147483646});
  std::vector<int> results;
  for (int i = 0; i < 6; ++i)
    results.push_back(RandomExtensions::MinMax(scripted, 5, 2));
  // Span 4: 2147483646 % 4 == 2.
  EXPECT_EQ(results, (std::vector<int>{2, 3, 4, 5, 2, 4}));
  EXPECT_EQ(scripted.draws, 6);
}

TEST(RandomExtensions, MinMaxCoversBothEndsInEitherOrder) {
  SeededRandom random(12);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int value = RandomExtensions::MinMax(random, 7, 3);
    ASSERT_GE(value, 3);
    ASSERT_LE(value, 7);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  // The widest span does not fit in an int.
  ScriptedRandom scripted({5, 2147483646});
  EXPECT_EQ(RandomExtensions::MinMax(scripted, INT_MAX, INT_MIN), INT_MIN + 5);
  EXPECT_EQ(RandomExtensions::MinMax(scripted, INT_MIN, INT_MAX), 2147483646 + INT_MIN);
}

TEST(RandomExtensions, FloatMinMaxScalesNextDouble) {
  ScriptedRandom scripted({}, {0.0, 0.5, 0.999999});
  EXPECT_EQ(RandomExtensions::MinMax(scripted, 2.0f, 4.0f), 2.0f);
  EXPECT_EQ(RandomExtensions::MinMax(scripted, 2.0f, 4.0f), 3.0f);
  // Float bounds are not put in order: 4 + 0.999999 * (2 - 4) is 2.000002, where swapped bounds
  // would give 3.999998.
  EXPECT_FLOAT_EQ(RandomExtensions::MinMax(scripted, 4.0f, 2.0f), 2.000002f);
  EXPECT_EQ(scripted.draws, 3);
}

TEST(RandomExtensions, BoolSplitsAtOneHalf) {
  ScriptedRandom scripted({}, {0.0, 0.4999999, 0.5, 0.99});
  EXPECT_FALSE(RandomExtensions::Bool(scripted));
  EXPECT_FALSE(RandomExtensions::Bool(scripted));
  // Exactly 0.5 already counts as true.
  EXPECT_TRUE(RandomExtensions::Bool(scripted));
  EXPECT_TRUE(RandomExtensions::Bool(scripted));
}

TEST(RandomExtensions, ListElemPicksByIndex) {
  const std::vector<std::string> list{"a", "b", "c"};
  ScriptedRandom scripted({0, 1, 5, 6});
  EXPECT_EQ(RandomExtensions::ListElem(scripted, list), "a");
  EXPECT_EQ(RandomExtensions::ListElem(scripted, list), "b");
  // Draw 5 over three elements is 5 % 3 = 2, the last one; below, 6 % 4 = 2 for the array.
  EXPECT_EQ(RandomExtensions::ListElem(scripted, list), "c");
  EXPECT_EQ(RandomExtensions::ListIndex(scripted, std::array<int, 4>{}), 2);

  std::vector<int> mutableList{1, 2};
  SeededRandom random(13);
  // A mutable list yields a reference, so the assignment changes the list itself.
  RandomExtensions::ListElem(random, mutableList) = 9;
  EXPECT_TRUE(mutableList[0] == 9 || mutableList[1] == 9);
}

TEST(RandomExtensions, ListElemOfAnEmptyListThrows) {
  const std::vector<int> empty;
  SeededRandom random(14);
  // Repeated, so that the throw cannot depend on the value of a single draw.
  for (int i = 0; i < 20; ++i) {
    EXPECT_THROW((void)RandomExtensions::ListElem(random, empty), std::out_of_range);
  }
}

}  // namespace
}  // namespace toolkit
