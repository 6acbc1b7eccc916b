#pragma once
// HapticVibrationOutput: the vibration manager's output on a rumble device. The manager's
// amplitudes (1..255, or -1 for the device's default) become rumble strengths.

#include <cstdint>
#include <functional>

#include "toolkit/vibration_output.h"

namespace game {

class HapticVibrationOutput final : public toolkit::VibrationOutput {
 public:
  // The strength of the device's default amplitude: the middle of the scale, as phones
  // set it.
  static constexpr float kDefaultStrength = 0.5f;

  using Rumble = std::function<void(float strength, std::uint32_t milliseconds)>;
  explicit HapticVibrationOutput(Rumble rumble) : rumble_(std::move(rumble)) {}

  // Non-positive durations play nothing; amplitudes outside 1..255 other than -1 are
  // brought into it.
  void CreateOneShot(std::int64_t milliseconds, int amplitude) override;

 private:
  Rumble rumble_;
};

}  // namespace game
