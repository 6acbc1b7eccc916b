#pragma once
// An engine for the toolkit's scene pieces: the engine's types and the toolkit's sound,
// effect and pool components registered, an audio system on the null device with a
// listener, a pool manager, and sound recipes made in memory.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/null_audio.h"
#include "support/test_sounds.h"

#include "engine/audio/mixer_def.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/random_audio_with_delay.h"
#include "toolkit/audio/sfx_instance.h"
#include "toolkit/fx/delayed_destroy.h"
#include "toolkit/fx/fx.h"
#include "toolkit/fx/fx_cam_animator.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"

namespace toolkit::testing {

struct ToolkitWorld {
  ToolkitWorld() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    engine::RegisterEngineTypes(engine, assets);
    auto& r = engine.registry();
    r.Register<PooledObject>("PooledObject");
    r.Register<PoolsManager>("PoolsManager");
    r.Register<SFXInstance>("SFXInstance");
    r.Register<AudioManager>("AudioManager");
    r.Register<RandomAudioWithDelay>("RandomAudioWithDelay");
    r.Register<FX>("FX");
    r.Register<FXCamAnimator>("FXCamAnimator");
    r.Register<DelayedDestroy>("DelayedDestroy");
    audio = fs_test::MakeNullAudio(engine);
    listener = engine.CreateObject("Ears")->AddComponent<engine::AudioListener>();
    pools = engine.CreateObject("Pools")->AddComponent<PoolsManager>();
  }
  ~ToolkitWorld() {
    engine.Shutdown();
    audio.reset();
    engine.log().RemoveSink(&capture);
  }

  engine::AssetRef<engine::audio::SoundRecipe> Sound(const std::string& name,
                                                     float seconds = 0.3f) {
    return sounds.Sound(name, seconds);
  }
  [[nodiscard]] engine::audio::NullAudioDevice& device() { return fs_test::NullDevice(*audio); }
  // The clips played since the last call, with their groups ("coin@SFX").
  std::vector<std::string> TakePlays() { return fs_test::TakePlays(*audio, true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame();
  }

  engine::CaptureSink capture;
  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  std::unique_ptr<engine::AudioSystem> audio;
  fs_test::TestSounds sounds;
  engine::AudioListener* listener = nullptr;
  PoolsManager* pools = nullptr;
};

}  // namespace toolkit::testing
