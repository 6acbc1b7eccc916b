#pragma once
// Volume levels: the mixer's parameters are decibels, its arithmetic linear gains.

namespace engine::audio {

// At or below this level a group is silent: its gain is exactly 0.
inline constexpr float kSilenceDb = -80.0f;
// The loudest a parameter can be set (about ×10); louder requests are clamped there.
inline constexpr float kMaxDb = 20.0f;

// 10^(dB/20): 0 dB is ×1, -6.02 dB about ×0.5. kSilenceDb and below, and NaN, give
// exactly 0. Positive levels pass through (+6 dB is about ×2); the mixer clamps what it
// stores to kMaxDb, and its output to [-1, 1].
[[nodiscard]] float DbToGain(float db);
// The inverse for a settings slider: 20·log10(gain); gains at or below DbToGain's
// smallest non-zero result, and NaN, give kSilenceDb.
[[nodiscard]] float GainToDb(float gain);

}  // namespace engine::audio
