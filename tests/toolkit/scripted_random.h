#pragma once
// A generator that returns prepared results in turn, so tests can check the exact odds
// of the random helpers. Running out of results fails the test.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace toolkit::testing {

class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<std::int32_t> ints, std::vector<double> doubles = {})
      : ints_(std::move(ints)), doubles_(std::move(doubles)) {}

  std::int32_t Next() { return NextInt(); }
  // Records the bounds it was asked for; the scripted result must lie within them.
  std::int32_t Next(std::int32_t min, std::int32_t max) {
    bounds.emplace_back(min, max);
    const std::int32_t value = NextInt();
    EXPECT_TRUE(value >= min && (value < max || (min == max && value == min)))
        << value << " outside [" << min << ", " << max << ")";
    return value;
  }
  double NextDouble() {
    ++draws;
    if (nextDouble_ >= doubles_.size()) {
      ADD_FAILURE() << "script ran out of doubles";
      return 0.0;
    }
    return doubles_[nextDouble_++];
  }

  int draws = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> bounds;

 private:
  std::int32_t NextInt() {
    ++draws;
    if (nextInt_ >= ints_.size()) {
      ADD_FAILURE() << "script ran out of integers";
      return 0;
    }
    return ints_[nextInt_++];
  }

  std::vector<std::int32_t> ints_;
  std::vector<double> doubles_;
  std::size_t nextInt_ = 0;
  std::size_t nextDouble_ = 0;
};

}  // namespace toolkit::testing
