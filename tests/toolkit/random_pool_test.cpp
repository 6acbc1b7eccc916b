/*
 * Checks how a weighted pool picks an element from one integer draw, and which totals it refuses.
 * MakePool turns a list of weights into elements named by position, so a result shows which weight
 * won. ScriptedRandom walks through the possible draws of each pool, and SeededRandom confirms the
 * number of draws and the range errors.
 */
#include "toolkit/random_pool.h"

#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"
#include "toolkit/scripted_random.h"

namespace toolkit {
namespace {

using testing::ScriptedRandom;
using Pool = std::vector<RandomPoolElement<std::string>>;

// Names follow the index: weights {3, 1} become "a" with weight 3 and "b" with weight 1.
Pool MakePool(const std::vector<int>& weights) {
  Pool pool;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    pool.push_back({std::string(1, static_cast<char>('a' + i)), weights[i]});
  }
  return pool;
}

// Every possible draw r in [0, total + 1) and the element it gives ("" is T{}). A total of
// -1 asks for Next(0, 0), which can only give 0.
TEST(RandomPool, GivesTheStoredOddsExactly) {
  // The draw range includes the total itself, and the first element with a positive weight gains
  // that extra outcome. Weights {3, 1} therefore give "a" for r = 0 to 3 and "b" only for r = 4,
  // odds of 4 to 1.
  struct Case {
    std::vector<int> weights;
    std::vector<std::string> byDraw;
  };
  const Case cases[] = {
      {{1, 1}, {"a", "a", "b"}},
      {{3, 1}, {"a", "a", "a", "a", "b"}},
      {{0, 5}, {"b", "b", "b", "b", "b", "b"}},
      {{0, 0}, {""}},
      {{1}, {"a", "a"}},
      {{2, -1, 1}, {"a", "a", "a"}},
      {{-1, 2}, {"b", "b"}},
      {{-1}, {""}},
      {{}, {""}},
  };
  for (const Case& c : cases) {
    const Pool pool = MakePool(c.weights);
    const int outcomes = static_cast<int>(c.byDraw.size());
    for (int r = 0; r < outcomes; ++r) {
      ScriptedRandom scripted({r});
      EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(scripted, pool), c.byDraw[r])
          << "weights " << ::testing::PrintToString(c.weights) << ", r = " << r;
      // One draw is taken even when the pool is empty or has no positive weight.
      EXPECT_EQ(scripted.draws, 1);
      ASSERT_EQ(scripted.bounds.size(), 1u);
      const int total = std::accumulate(c.weights.begin(), c.weights.end(), 0);
      EXPECT_EQ(scripted.bounds[0], std::make_pair(0, total + 1));
    }
  }
}

TEST(RandomPool, TakesExactlyOneDrawFromARealGenerator) {
  const Pool pool = MakePool({5, 0, 2, 7});
  SeededRandom random(21);
  SeededRandom twin(21);
  for (int i = 0; i < 100; ++i) {
    (void)RandomPoolUtils::DrawElementFromPool(random, pool);
    // The weights add up to 14, so the pool asks for Next(0, 15).
    twin.Next(0, 15);
  }
  EXPECT_EQ(random.Next(), twin.Next());
}

TEST(RandomPool, RefusesTotalsOutsideTheDrawRange) {
  SeededRandom random(22);
  // A total of -2 would ask for Next(0, -1), whose bounds are reversed. The total 2147483648 in
  // the next check does not fit in an int.
  EXPECT_THROW(RandomPoolUtils::DrawElementFromPool(random, MakePool({-2})), std::out_of_range);
  EXPECT_THROW(RandomPoolUtils::DrawElementFromPool(random, MakePool({2147483647, 1})),
               std::out_of_range);
}

TEST(RandomPool, ElementsStoreTheirWeight) {
  RandomPoolElement<int> element;
  EXPECT_EQ(element.weight, 1);
  element.element = 4;
  element.weight = 3;
  const std::string text = engine::ToJson(element);
  EXPECT_EQ(text, R"({"element":4,"weight":3})");
  RandomPoolElement<int> read;
  ASSERT_TRUE(engine::FromJson(text, read).ok());
  EXPECT_EQ(read.element, 4);
  EXPECT_EQ(read.weight, 3);
}

}  // namespace
}  // namespace toolkit
