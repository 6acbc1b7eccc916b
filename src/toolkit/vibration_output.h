#pragma once
// Where vibrations go: the phone's vibrator (AndroidVibrationManager) or nothing.

#include <cstdint>

namespace toolkit {

class VibrationOutput {
 public:
  virtual ~VibrationOutput() = default;
  // One vibration of `milliseconds`; amplitude 1..255, or -1 for the device's default.
  virtual void CreateOneShot(std::int64_t milliseconds, int amplitude) = 0;
};

}  // namespace toolkit
