/*
 * Finds the first SDL haptic device that can rumble and plays vibrations on it. OpenFirst gives
 * null when there is none; otherwise the Native it fills keeps the device and the SDL subsystem
 * until the HapticDevice is destroyed.
 */
#include "engine/platform/haptic_device.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

struct HapticDevice::Native {
  SDL_Haptic* haptic = nullptr;
  // Create a Native only after SDL_InitSubSystem succeeded, since this gives that reference back.
  // The device is closed first, while its subsystem is still running.
  ~Native() {
    if (haptic != nullptr)
      SDL_HapticClose(haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
};

HapticDevice::HapticDevice(std::unique_ptr<Native> native) : native_(std::move(native)) {}
HapticDevice::~HapticDevice() = default;

std::unique_ptr<HapticDevice> HapticDevice::OpenFirst(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
    return nullptr;
  auto native = std::make_unique<Native>();
  const int count = SDL_NumHaptics();
  for (int i = 0; i < count && native->haptic == nullptr; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic == nullptr)
      continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      native->haptic = haptic;
      const char* name = SDL_HapticName(i);
      log.Info(std::string("Vibrations play on ") + (name != nullptr ? name : "a haptic device"));
    } else {
      SDL_HapticClose(haptic);
    }
  }
  if (native->haptic == nullptr)
    return nullptr;  // Native's destructor gives the subsystem back
  return std::unique_ptr<HapticDevice>(new HapticDevice(std::move(native)));
}

bool HapticDevice::Rumble(float strength, std::uint32_t milliseconds) {
  // Strength is limited to 0 to 1, so 1.5 plays as 1.
  return SDL_HapticRumblePlay(native_->haptic, std::clamp(strength, 0.0f, 1.0f), milliseconds) == 0;
}

}  // namespace engine
