/*
 * Draws whole numbers and fractions from the engine's bit generator, seeded by a number, the clock
 * or a saved state.
 */
#include "toolkit/seeded_random.h"

#include <limits>
#include <stdexcept>

namespace toolkit {

// Going through 32 unsigned bits avoids sign extension: seed -1 becomes 4294967295.
SeededRandom::SeededRandom(std::int32_t seed)
    : bits_(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))) {}

SeededRandom SeededRandom::FromClock() {
  return SeededRandom(engine::RandomBits(engine::ClockSeed()));
}

std::optional<SeededRandom> SeededRandom::FromState(const State& state) {
  engine::RandomBits bits;
  if (!bits.SetState(state))
    return std::nullopt;
  return SeededRandom(bits);
}

std::int32_t SeededRandom::Next() {
  return static_cast<std::int32_t>(bits_.Below(std::numeric_limits<std::int32_t>::max()));
}

std::int32_t SeededRandom::Next(std::int32_t min, std::int32_t max) {
  if (max < min)
    throw std::out_of_range("'minValue' cannot be greater than maxValue.");
  // Subtracted in 64 bits, as the full range spans 4294967295, too much for 32 signed bits.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(bits_.Below(span)));
}

double SeededRandom::NextDouble() {
  return bits_.NextUnit();
}

}  // namespace toolkit
