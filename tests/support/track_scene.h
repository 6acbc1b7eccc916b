#pragma once
// A small track world for the tests of pickups, obstacles, zones and checkpoints: an
// engine with physics and audio (null device), the game's types, an A/B feature list the
// test switches, a run controller under a tuning provider, sound recipes made in memory,
// and a runner body that the test moves along z one frame at a time.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/null_audio.h"
#include "support/test_sounds.h"

#include "engine/audio/mixer_def.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_recipe.h"
#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/physics_scene/collider.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def_provider.h"
#include "services/ab_features_controller.h"
#include "support/layer_types.h"
#include "support/run_world.h"
#include "toolkit/ab_features_def.h"
#include "toolkit/pools_manager.h"

namespace game::testing {

struct TrackScene {
  TrackScene() : physics(engine) {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    fs_test::RegisterTypesUpToGame(engine, assets);
    engine.AddSystem(&physics);
    audio = fs_test::MakeNullAudio(engine);
    core.value->SetProgression(progression.Ref());
    core.value->player.richValueStart = 20;
    core.value->textByRich.Add(0, TypeRich{"BROKE", "tier_broke", glm::vec4(0.5f)});
    core.value->textByRich.Add(40, TypeRich{"RICH", "tier_rich", glm::vec4(0, 1, 0, 1)});

    engine::SceneObject* services = engine.CreateObject("Services");
    services->SetActive(false);
    features = services->AddComponent<ABFeaturesController>();
    features->def = featureList.Ref();
    services->AddComponent<toolkit::PoolsManager>();
    services->SetActive(true);
    engine.CreateObject("Ears")->AddComponent<engine::AudioListener>();

    run = engine.CreateObject("Run");
    run->SetActive(false);
    run->AddComponent<CoreDefProvider>()->coreDef = core.Ref();
    controller = engine.CreateObject("CoreController", run)->AddComponent<CoreController>();
    track = engine.CreateObject("Track", run);
    run->SetActive(true);
  }
  ~TrackScene() {
    engine.Shutdown();
    audio.reset();
    engine.log().RemoveSink(&capture);
  }

  // Switches an A/B feature (answers are cached, so the cache is cleared).
  void SetFeature(std::string_view id, bool on) {
    for (toolkit::ABFeature& f : featureList.value->features) {
      if (f.id == id) {
        f.defaultOn = on;
        features->ClearCache();
        return;
      }
    }
    featureList.value->features.push_back(toolkit::ABFeature{std::string(id), on, {}});
    features->ClearCache();
  }

  engine::AssetRef<engine::audio::SoundRecipe> Sound(const std::string& name,
                                                     float seconds = 0.3f) {
    return sounds.Sound(name, seconds);
  }
  [[nodiscard]] engine::audio::NullAudioDevice& device() { return fs_test::NullDevice(*audio); }
  // The clips played since the last call, in order.
  std::vector<std::string> TakePlays() { return fs_test::TakePlays(*audio); }

  // An inactive object below `parent` (the track by default): add components, then
  // activate it.
  engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr,
                            glm::vec3 at = glm::vec3(0.0f)) {
    engine::SceneObject* o = engine.CreateObject(name, parent != nullptr ? parent : track);
    o->SetActive(false);
    o->transform().SetLocalPosition(at);
    return o;
  }
  // A trigger box on `o` (`depth` along the run).
  static engine::BoxCollider* Trigger(engine::SceneObject* o, glm::vec3 size = {2, 2, 0.8f}) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->SetIsTrigger(true);
    return box;
  }

  // The runner: a kinematic body with a solid box, built inactive so the test can add its
  // handlers first; Go() activates it.
  engine::SceneObject* MakeRunner() {
    runner = engine.CreateObject("Runner");
    runner->SetActive(false);
    body = runner->AddComponent<engine::Rigidbody>();
    runner->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.8f);
    return runner;
  }
  // Moves the runner to (x, 0, z) and runs a frame (one physics step).
  void RunTo(float z, float x = 0) {
    body->MovePosition({x, 0, z});
    engine.RunFrame();
  }
  // Runs the runner from its z to `z` in steps of `step`.
  void RunAlong(float from, float to, float step = 0.15f, float x = 0) {
    for (float z = from; z <= to; z += step)
      RunTo(z, x);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame();
  }

  engine::CaptureSink capture;
  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  engine::PhysicsSystem physics;
  std::unique_ptr<engine::AudioSystem> audio;
  RecordEntry<ProgressionDef> progression{"tuning/progression"};
  RecordEntry<CoreDef> core{"tuning/core"};
  RecordEntry<toolkit::ABFeaturesDef> featureList{"tuning/ab_features"};
  fs_test::TestSounds sounds;
  ABFeaturesController* features = nullptr;
  engine::SceneObject* run = nullptr;
  CoreController* controller = nullptr;
  engine::SceneObject* track = nullptr;
  engine::SceneObject* runner = nullptr;
  engine::Rigidbody* body = nullptr;
};

}  // namespace game::testing
