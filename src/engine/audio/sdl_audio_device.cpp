/*
 * Runs the mixer behind an SDL output device. OpenSdlAudioDevice constructs the object and calls
 * Open, which starts SDL's audio subsystem, opens the device and unpauses it; from then on SDL
 * calls Fill on its own thread for samples. Lock and Unlock take the same device lock that SDL
 * holds around Fill, so work done between them cannot overlap a mix.
 */
#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::audio {

namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(const MixerDef& def, Log& log) : AudioDevice(def, log) {}
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override {
    // Closing waits for a running callback, so the mixer is never used after this.
    if (device_ != 0)
      SDL_CloseAudioDevice(device_);
    if (initialised_)
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  [[nodiscard]] std::string_view backend() const override { return "sdl"; }

  bool Open(const AudioDeviceOptions& options, std::string& error) {
    // The hint is set only around the initialisation and reset on success and failure alike, so it
    // does not linger for a later one.
    if (!options.driver.empty())
      SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!options.driver.empty())
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
      error = SDL_GetError();
      return false;
    }
    // Set before the device is opened, so that if opening fails the destructor still shuts the
    // subsystem down.
    initialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // Clamped before the cast because Uint16 cannot hold every int: 100000 becomes 8192, and 10
    // becomes 64.
    wanted.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
    wanted.callback = &SdlAudioDevice::Fill;
    // SDL keeps this raw pointer for Fill, so the object must stay at its address while the device
    // is open; the deleted copy operations help ensure that.
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer
    // always runs at kSampleRate in float stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
      error = fmt::format("{} (driver '{}')", SDL_GetError(), SDL_GetCurrentAudioDriver());
      return false;
    }
    log().Info(fmt::format("sound: driver '{}', {} Hz, {} frames per buffer",
                           SDL_GetCurrentAudioDriver(), obtained.freq, obtained.samples));
    // SDL opens devices paused; Fill starts being called from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  void Lock() const override { SDL_LockAudioDevice(device_); }
  void Unlock() const override { SDL_UnlockAudioDevice(device_); }

  // SDL's audio thread, with the device lock held.
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a request for 4096 bytes is 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<SdlAudioDevice*>(self)->mixer().Mix(reinterpret_cast<float*>(stream), frames);
  }

  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const AudioDeviceOptions& options,
                                                const MixerDef& def, Log& log, std::string& error) {
  auto device = std::make_unique<SdlAudioDevice>(def, log);
  if (!device->Open(options, error))
    return nullptr;
  return device;
}

}  // namespace engine::audio
