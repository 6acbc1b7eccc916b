#pragma once
// Random numbers. Everything that must replay the same run from a seed (level generation,
// bots, benchmarks) draws from a seeded source; nothing uses std::*_distribution, whose
// results differ between standard libraries, nor std::rand.

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// The bit source under every random source of the game: xoshiro256** seeded through
// splitmix64. The same seed yields the same sequence on every platform and build.
class RandomBits {
 public:
  using State = std::array<std::uint64_t, 4>;

  explicit RandomBits(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // The next 64 uniformly distributed bits.
  std::uint64_t NextU64();
  // Uniform in [0, bound) without bias; bound == 0 yields 0. Always advances the state.
  std::uint64_t Below(std::uint64_t bound);
  // Uniform in [0, 1) on a grid of 2^-53.
  double NextUnit();

  [[nodiscard]] const State& state() const { return state_; }
  // A state of all zero bits is the one state the generator cannot leave; returns false
  // (and keeps the current state) for it.
  bool SetState(const State& state);

 private:
  State state_{};
};

// A seed that differs between runs and between calls: mixes the steady and the wall clock
// with a call counter.
// After SetClockSeedOverride (the run's --seed) every call instead returns the next value
// of a stream made from that seed, so clock-seeded generators repeat from run to run.
std::uint64_t ClockSeed();
void SetClockSeedOverride(std::optional<std::uint64_t> seed);

// The engine's shared random source, owned by the engine context. Seeded from the clock
// until `Seed` is called.
class Random {
 public:
  Random();
  explicit Random(std::uint32_t seed) { Seed(seed); }
  void Seed(std::uint32_t seed);

  // Uniform in [min, max); min == max yields min; when max < min the bounds are swapped
  // (the result is then in [max, min)).
  int Range(int min, int max);
  // Uniform between min and max, both included, in either order.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value();

 private:
  RandomBits bits_;
};

}  // namespace engine
