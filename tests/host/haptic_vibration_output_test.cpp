// The vibrations on a rumble device: the manager's amplitudes become strengths, the
// device's default is the middle of the scale, and nothing plays for no time.

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/haptic_vibration_output.h"

namespace {

TEST(HapticVibrationOutput, AmplitudesBecomeRumbleStrengths) {
  std::vector<std::pair<float, std::uint32_t>> played;
  game::HapticVibrationOutput output(
      [&](float strength, std::uint32_t ms) { played.emplace_back(strength, ms); });
  output.CreateOneShot(25, 64);
  output.CreateOneShot(300, -1);
  output.CreateOneShot(100, 255);
  output.CreateOneShot(100, 1000);  // out of range: the strongest
  output.CreateOneShot(0, 128);     // no time: nothing
  output.CreateOneShot(-5, 128);
  ASSERT_EQ(played.size(), 4u);
  EXPECT_FLOAT_EQ(played[0].first, 64.0f / 255.0f);
  EXPECT_EQ(played[0].second, 25u);
  EXPECT_FLOAT_EQ(played[1].first, game::HapticVibrationOutput::kDefaultStrength);
  EXPECT_EQ(played[1].second, 300u);
  EXPECT_FLOAT_EQ(played[2].first, 1.0f);
  EXPECT_FLOAT_EQ(played[3].first, 1.0f);
}

}  // namespace
