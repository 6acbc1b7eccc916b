#pragma once
// The game's random helpers. They are templates over the generator so that tests can drive
// them with a scripted one; in the game the generator is a SeededRandom.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/seeded_random.h"

namespace toolkit {

// Anything that draws like SeededRandom.
template <class G>
concept RandomSource = requires(G& g, std::int32_t bound) {
  { g.Next() } -> std::convertible_to<std::int32_t>;
  { g.Next(bound, bound) } -> std::convertible_to<std::int32_t>;
  { g.NextDouble() } -> std::convertible_to<double>;
};

// A generator's stored state: a format byte, then the state words. Empty means "none".
using RandomState = std::vector<std::uint8_t>;

struct RandomExtensions {
  // Between n1 and n2, both included, in either order. n1 == n2 returns n1 without a draw;
  // otherwise exactly one Next(), taken modulo the span (the slight bias is part of the
  // game's stored odds).
  template <RandomSource G>
  static int MinMax(G& random, int n1, int n2) {
    if (n1 == n2)
      return n1;
    const std::int64_t r = random.Next();
    const std::int64_t lo = n1 < n2 ? n1 : n2;
    const std::int64_t hi = n1 < n2 ? n2 : n1;
    return static_cast<int>(lo + r % (hi - lo + 1));
  }
  // min + (max - min) * NextDouble(), in double, as float: in [min, max) up to rounding.
  template <RandomSource G>
  static float MinMax(G& random, float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * random.NextDouble());
  }
  // Even odds, one draw.
  template <RandomSource G>
  static bool Bool(G& random) {
    return random.NextDouble() >= 0.5;
  }
  // MinMax(0, count - 1). A count of 0 gives -1 or 0: check before indexing.
  template <RandomSource G>
  static int ListIndex(G& random, int count) {
    return MinMax(random, 0, count - 1);
  }
  template <RandomSource G, class Collection>
  requires requires(const Collection& c) { c.size(); }
  static int ListIndex(G& random, const Collection& collection) {
    return ListIndex(random, static_cast<int>(collection.size()));
  }
  // A random element. Throws std::out_of_range (the list's own index error) when empty.
  template <RandomSource G, class List>
  static decltype(auto) ListElem(G& random, List& list) {
    return list.at(static_cast<std::size_t>(ListIndex(random, list)));
  }

  static RandomState Save(const SeededRandom& random);
  // nullopt for an empty state; throws std::invalid_argument for bytes that are not a
  // state Save wrote.
  static std::optional<SeededRandom> Restore(const RandomState& state);
};

}  // namespace toolkit
