/*
 * Converts a SeededRandom to bytes and back, with both directions sharing one layout. Restore
 * checks size and format before it reads a word, and hands the words to SeededRandom::FromState,
 * which may still refuse them.
 */
#include "toolkit/random_extensions.h"

#include <stdexcept>

#include <fmt/format.h>

namespace toolkit {
namespace {

constexpr std::uint8_t kStateFormat = 1;
constexpr std::size_t kStateBytes = 1 + sizeof(SeededRandom::State);

}  // namespace

// Little-endian words, so a state saved on one device restores on any other.
RandomState RandomExtensions::Save(const SeededRandom& random) {
  RandomState bytes;
  bytes.reserve(kStateBytes);
  bytes.push_back(kStateFormat);
  for (const std::uint64_t word : random.state()) {
    for (int shift = 0; shift < 64; shift += 8) {
      // The lowest byte goes first: 0x0102 is stored as 02, 01 and six zero bytes.
      bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    }
  }
  return bytes;
}

std::optional<SeededRandom> RandomExtensions::Restore(const RandomState& state) {
  if (state.empty())
    return std::nullopt;
  // This exact match keeps every index computed below within the vector.
  if (state.size() != kStateBytes) {
    throw std::invalid_argument(
        fmt::format("random state: expected {} bytes, found {}", kStateBytes, state.size()));
  }
  if (state[0] != kStateFormat) {
    throw std::invalid_argument(
        fmt::format("random state: expected format {}, found {}", kStateFormat, state[0]));
  }
  SeededRandom::State words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t b = 0; b < 8; ++b) {
      // Word 1 starts at index 1 + 8 = 9. The byte is widened to 64 bits first because shifts
      // reach 56, more than an int can hold.
      words[i] |= static_cast<std::uint64_t>(state[1 + i * 8 + b]) << (8 * b);
    }
  }
  std::optional<SeededRandom> restored = SeededRandom::FromState(words);
  if (!restored)
    throw std::invalid_argument("random state: all state bits are zero");
  return restored;
}

}  // namespace toolkit
