#include "engine/core/random.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Value() draws one of 2^24 + 1 evenly spaced points, so 0 and 1 are both reachable and
// every point is an exact float.
constexpr std::uint64_t kValueSteps = std::uint64_t{1} << 24;

}  // namespace

void RandomBits::Seed(std::uint64_t seed) {
  // splitmix64 never yields four zero words in a row, so the state is always valid.
  for (auto& word : state_)
    word = SplitMix64(seed);
}

std::uint64_t RandomBits::NextU64() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::uint64_t RandomBits::Below(std::uint64_t bound) {
  if (bound == 0) {
    NextU64();
    return 0;
  }
  // Rejects the few lowest values that would favour some residues; portable to targets
  // without 128-bit integers, and almost never draws twice.
  const std::uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const std::uint64_t x = NextU64();
    if (x >= threshold)
      return x % bound;
  }
}

double RandomBits::NextUnit() {
  return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

bool RandomBits::SetState(const State& state) {
  if (std::all_of(state.begin(), state.end(), [](std::uint64_t w) { return w == 0; })) {
    return false;
  }
  state_ = state;
  return true;
}

namespace {
std::atomic<bool> gSeedOverridden{false};
std::atomic<std::uint64_t> gSeedOverride{0};
std::atomic<std::uint64_t> gOverrideCalls{0};
}  // namespace

void SetClockSeedOverride(std::optional<std::uint64_t> seed) {
  gSeedOverride = seed.value_or(0);
  gOverrideCalls = 0;
  gSeedOverridden = seed.has_value();
}

std::uint64_t ClockSeed() {
  if (gSeedOverridden) {
    // SplitMix64 advances its argument; each call gets the next value of the seed's stream.
    std::uint64_t state =
        gSeedOverride.load() + (gOverrideCalls.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ULL;
    return SplitMix64(state);
  }
  // The counter keeps two sources made within one clock tick apart.
  static std::atomic<std::uint64_t> calls{0};
  std::uint64_t mix =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      RotateLeft(calls.fetch_add(1, std::memory_order_relaxed), 48);
  const auto wall =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  mix = SplitMix64(mix) ^ RotateLeft(wall, 32);
  return SplitMix64(mix);
}

Random::Random() : bits_(ClockSeed()) {}

void Random::Seed(std::uint32_t seed) {
  bits_.Seed(seed);
}

int Random::Range(int min, int max) {
  if (max < min)
    std::swap(min, max);
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t offset = bits_.Below(span);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
  const float lo = std::min(min, max);
  const float hi = std::max(min, max);
  // Computed in double and clamped so that rounding never steps outside the bounds.
  const double t = static_cast<double>(bits_.Below(kValueSteps + 1)) / kValueSteps;
  const auto value = static_cast<float>(lo + (static_cast<double>(hi) - lo) * t);
  return std::clamp(value, lo, hi);
}

float Random::Value() {
  return static_cast<float>(bits_.Below(kValueSteps + 1)) / static_cast<float>(kValueSteps);
}

}  // namespace engine
