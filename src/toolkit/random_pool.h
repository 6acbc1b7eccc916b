#pragma once
// Weighted draws from authored pools (chest rewards, pickup kinds).

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/content/reflect.h"
#include "toolkit/random_extensions.h"

namespace toolkit {

template <class T>
struct RandomPoolElement {
  T element{};
  // Elements of weight 0 are never drawn. Content takes 0..1,000,000, so that no total
  // of a pool can go negative or reach the draw's limit.
  int weight = 1;

  void reflect(engine::Visitor& v) {
    v("element", element);
    v("weight", weight, engine::Range{0, 1000000});
  }
};

struct RandomPoolUtils {
  // Exactly one draw: r = Next(0, total + 1) over the sum of ALL weights; the first
  // element of positive weight whose running sum reaches r wins, else T{}. These are the
  // game's stored odds: weights (1, 1) give the first element 2 chances in 3. Throws
  // std::out_of_range when the total is -2 or less, or above 2^31 - 2.
  template <class T, RandomSource G>
  static T DrawElementFromPool(G& random, const std::vector<RandomPoolElement<T>>& pool) {
    std::int64_t total = 0;
    for (const auto& entry : pool)
      total += entry.weight;
    if (total + 1 < 0)
      throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    if (total + 1 > std::numeric_limits<std::int32_t>::max()) {
      throw std::out_of_range("the weights of a random pool add up to more than 2147483646");
    }
    const std::int64_t r = random.Next(0, static_cast<std::int32_t>(total + 1));
    std::int64_t running = 0;
    for (const auto& entry : pool) {
      if (entry.weight <= 0)
        continue;
      running += entry.weight;
      if (running >= r)
        return entry.element;
    }
    return T{};
  }
};

}  // namespace toolkit
