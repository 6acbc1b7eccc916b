#pragma once
// AnyRandom: any generator that draws like SeededRandom (a RandomSource), behind one type,
// so that an owner can be handed its generator from outside: a scripted one in a test, the
// owner's own in the game. It refers to the generator and does not own it: the generator
// must outlive every draw.

#include <cstdint>
#include <functional>

#include "toolkit/random_extensions.h"

namespace toolkit {

class AnyRandom {
 public:
  template <RandomSource G>
  explicit AnyRandom(G& generator)
      : next_([&generator] { return static_cast<std::int32_t>(generator.Next()); }),
        range_([&generator](std::int32_t min, std::int32_t max) {
          return static_cast<std::int32_t>(generator.Next(min, max));
        }),
        nextDouble_([&generator] { return static_cast<double>(generator.NextDouble()); }) {}

  std::int32_t Next() { return next_(); }
  std::int32_t Next(std::int32_t min, std::int32_t max) { return range_(min, max); }
  double NextDouble() { return nextDouble_(); }

 private:
  std::function<std::int32_t()> next_;
  std::function<std::int32_t(std::int32_t, std::int32_t)> range_;
  std::function<double()> nextDouble_;
};

}  // namespace toolkit
