#pragma once
// The game's seedable random generator: level layouts, chest rewards and bots replay the
// same choices from the same seed on every run of a build.

#include <cstdint>
#include <optional>

#include "engine/core/random.h"

namespace toolkit {

class SeededRandom {
 public:
  using State = engine::RandomBits::State;

  explicit SeededRandom(std::int32_t seed);
  // A generator seeded from the clocks, for play that need not be replayed.
  static SeededRandom FromClock();
  // The generator exactly where `state` left it; nullopt for the all-zero state, which no
  // generator can be in.
  static std::optional<SeededRandom> FromState(const State& state);

  // Uniform in [0, 2^31 - 2].
  std::int32_t Next();
  // Uniform in [min, max); min when max == min. Throws std::out_of_range when max < min.
  // Every call advances the generator, also when the result is forced.
  std::int32_t Next(std::int32_t min, std::int32_t max);
  // Uniform in [0, 1).
  double NextDouble();

  [[nodiscard]] const State& state() const { return bits_.state(); }

 private:
  explicit SeededRandom(engine::RandomBits bits) : bits_(bits) {}
  engine::RandomBits bits_;
};

}  // namespace toolkit
