/*
 * Checks the conversion between decibel levels and linear gains in both directions, including the
 * floor at which a level counts as silence, and NaN input.
 */
#include "engine/audio/decibels.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine::audio {
namespace {

TEST(Decibels, MapsLevelsToLinearGains) {
  struct Case {
    float db;
    float gain;
    float tolerance;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},
      {-6.0206f, 0.5f, 1e-4f},
      {-20.0f, 0.1f, 1e-6f},
      {-40.0f, 0.01f, 1e-7f},
      {-79.0f, 1.122e-4f, 1e-7f},  // just above silence: quiet, not silent
      {-80.0f, 0.0f, 0.0f},
      {-100.0f, 0.0f, 0.0f},
      {-std::numeric_limits<float>::infinity(), 0.0f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
      {6.0206f, 2.0f, 1e-4f},  // positive levels pass through; the mixer clamps storage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    // A zero tolerance asks for the exact value: unity must not alter samples and silence must be
    // a true zero.
    if (c.tolerance == 0.0f) {
      EXPECT_EQ(DbToGain(c.db), c.gain);
    } else {
      EXPECT_NEAR(DbToGain(c.db), c.gain, c.tolerance);
    }
  }
}

TEST(Decibels, GainToDbInvertsAboveSilenceAndFloorsBelow) {
  for (const float db : {0.0f, -6.0f, -35.5f, -79.0f, 12.0f}) {
    EXPECT_NEAR(GainToDb(DbToGain(db)), db, 1e-3f) << db;
  }
  // A gain of 1e-6 would be -120 dB, so it is raised to the floor like zero, negative and NaN
  // gains.
  for (const float gain : {0.0f, -1.0f, 1e-6f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(GainToDb(gain), kSilenceDb) << gain;
  }
}

}  // namespace
}  // namespace engine::audio
