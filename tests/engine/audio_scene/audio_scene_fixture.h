#pragma once
// An engine with an AudioSystem on the null device, and sound recipe assets made in
// memory, for the tests of sources, listeners and the system.

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_recipe.h"
#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_source.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/asset_ref.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "support/null_audio.h"
#include "support/test_sounds.h"

namespace engine::testing {

// The loudest sample of the next `frames` frames of the mix.
inline float Peak(audio::NullAudioDevice& device, int frames = 480) {
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
  device.Render(stereo.data(), frames);
  float peak = 0.0f;
  for (float s : stereo)
    peak = std::max(peak, std::abs(s));
  return peak;
}

// Whether the next `frames` frames of the mix hold any sound.
inline bool Audible(audio::NullAudioDevice& device, int frames = 480) {
  return Peak(device, frames) > 1e-4f;
}

// Mixes `frames` frames and drops them (past an attack, a glide, part of a clip).
inline void Advance(audio::NullAudioDevice& device, int frames = 480) {
  static_cast<void>(Peak(device, frames));
}

class AudioSceneTest : public ::testing::Test {
 protected:
  AudioSceneTest() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&sink);
    RegisterEngineTypes(engine, assets);
    StartSystem();
  }
  ~AudioSceneTest() override {
    system.reset();
    engine.log().RemoveSink(&sink);
  }

  void StartSystem() { system = fs_test::MakeNullAudio(engine); }
  [[nodiscard]] audio::NullAudioDevice& device() { return fs_test::NullDevice(*system); }

  // A recipe asset stored as `path`: one steady sine of `seconds` (a misspelt waveform
  // when not `valid`).
  AssetRef<audio::SoundRecipe> Recipe(const std::string& path, float seconds = 1.0f,
                                      bool valid = true) {
    return sounds.Recipe(path, seconds, valid ? "sine" : "sinus");
  }

  // An active object with a source playing `clip` on `group`.
  AudioSource* MakeSource(const AssetRef<audio::SoundRecipe>& clip, std::string group = "SFX",
                          SceneObject* parent = nullptr) {
    SceneObject* object = engine.CreateObject("speaker", parent);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->outputGroup = std::move(group);
    return source;
  }

  // An active object with an enabled listener: the mix is heard.
  AudioListener* Listen() { return engine.CreateObject("camera")->AddComponent<AudioListener>(); }

  fs_test::TestSounds sounds;  // outlives every reference into it
  Engine engine;
  AssetDatabase assets{engine};  // for the registration of the engine's types
  CaptureSink sink;
  std::unique_ptr<AudioSystem> system;
};

}  // namespace engine::testing
