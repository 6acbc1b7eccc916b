/*
 * Turns a one-shot vibration request into at most one call of the rumble callback.
 */
#include "host/haptic_vibration_output.h"

#include <algorithm>
#include <limits>

namespace game {

void HapticVibrationOutput::CreateOneShot(std::int64_t milliseconds, int amplitude) {
  if (milliseconds <= 0 || !rumble_)
    return;
  // -1 is tested before the clamp, which would turn it into 1; 51 gives 0.2.
  const float strength = amplitude == -1
                             ? kDefaultStrength
                             : static_cast<float>(std::clamp(amplitude, 1, 255)) / 255.0f;
  // Capped before the cast, since 2^32 ms would otherwise wrap to 0.
  const auto duration = static_cast<std::uint32_t>(
      std::min<std::int64_t>(milliseconds, std::numeric_limits<std::uint32_t>::max()));
  rumble_(strength, duration);
}

}  // namespace game
