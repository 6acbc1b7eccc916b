/*
 * Converts between decibels and linear gain; both guards are written negated so that NaN, which
 * fails every > test, becomes silence.
 */
#include "engine/audio/decibels.h"

#include <cmath>

namespace engine::audio {

float DbToGain(float db) {
  if (!(db > kSilenceDb))
    return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float GainToDb(float gain) {
  if (!(gain > 0.0f))
    return kSilenceDb;
  const float db = 20.0f * std::log10(gain);
  return db > kSilenceDb ? db : kSilenceDb;
}

}  // namespace engine::audio
