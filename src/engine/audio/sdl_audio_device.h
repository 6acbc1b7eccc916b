#pragma once
// The desktop back end: SDL's audio output as float32 stereo at kSampleRate, its
// callback pulling Mixer::Mix on SDL's audio thread.

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine::audio {

// Opens the output (options.driver, or SDL's choice) and starts it. Null, with `error`
// saying what SDL reported, when no output can be opened.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const AudioDeviceOptions& options,
                                                              const MixerDef& def, Log& log,
                                                              std::string& error);

}  // namespace engine::audio
