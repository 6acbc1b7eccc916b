#pragma once
// An audio system on the null device: the mix runs and every play is recorded, and nothing
// reaches a speaker.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer_def.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/engine.h"

namespace fs_test {

inline std::unique_ptr<engine::AudioSystem> MakeNullAudio(
    engine::Engine& engine,
    const engine::audio::MixerDef& mixer = engine::audio::MixerDef::Default()) {
  return std::make_unique<engine::AudioSystem>(
      engine, std::make_unique<engine::audio::NullAudioDevice>(mixer, engine.log()));
}

inline engine::audio::NullAudioDevice& NullDevice(engine::AudioSystem& audio) {
  return static_cast<engine::audio::NullAudioDevice&>(audio.device());
}

// The clips played since the last call, in order: their names, or "clip@group" with
// `withGroups`.
inline std::vector<std::string> TakePlays(engine::AudioSystem& audio, bool withGroups = false) {
  engine::audio::NullAudioDevice& device = NullDevice(audio);
  std::vector<std::string> clips;
  for (const auto& play : device.plays())
    clips.push_back(withGroups ? play.clip + "@" + play.group : play.clip);
  device.ClearPlays();
  return clips;
}

}  // namespace fs_test
