#pragma once
// HapticDevice: the device's vibration through SDL's haptic subsystem: a game controller's
// rumble on the desktop, the phone's vibrator on Android. Only rumble effects are played
// (a strength and a duration), which every SDL haptic back end offers.

#include <cstdint>
#include <memory>

namespace engine {

class Log;

class HapticDevice {
 public:
  // The first haptic device that can rumble, opened; null when there is none (no
  // controller plugged in, a phone without a vibrator, a headless run). Logs which device
  // it opened, once.
  static std::unique_ptr<HapticDevice> OpenFirst(Log& log);
  ~HapticDevice();
  HapticDevice(const HapticDevice&) = delete;
  HapticDevice& operator=(const HapticDevice&) = delete;

  // Rumbles at `strength` (0..1, clamped) for `milliseconds`; false when the device
  // refused it (unplugged since).
  bool Rumble(float strength, std::uint32_t milliseconds);

 private:
  struct Native;
  explicit HapticDevice(std::unique_ptr<Native> native);
  std::unique_ptr<Native> native_;
};

}  // namespace engine
