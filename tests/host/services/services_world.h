#pragma once
// The shipped content loaded headless on a 540 × 960 screen, with a player data folder of
// its own, the UI's event system and the steering's input-block query, and an audio
// system on the null device with the shipped mixer.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/mixer_def.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/platform/file_store.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_system.h"
#include "host/register_all_types.h"
#include "ui/widgets/ui_input_block_query.h"

namespace game::testing {

struct ServicesWorld {
  ServicesWorld()
      : folder(std::filesystem::temp_directory_path() /
               ("fs-services-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
        files((std::filesystem::remove_all(folder), folder.string())),
        preferences(std::make_unique<engine::Preferences>(files, engine.log())) {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    RegisterAllTypes(engine, assets);
    for (const auto& e : assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content"))
      ADD_FAILURE() << e.ToString();
    engine.platform().files = &files;
    engine.platform().preferences = preferences.get();
    engine.input().SetScreenSize(540, 960);
    engine.AddSystem(&ui);
    engine.AddSystem(&inputBlock);
    const auto* mixer = assets.Find<engine::audio::MixerDef>("audio/mixer");
    audio = std::make_unique<engine::AudioSystem>(
        engine, std::make_unique<engine::audio::NullAudioDevice>(
                    mixer != nullptr ? *mixer : engine::audio::MixerDef::Default(), engine.log()));
  }
  ~ServicesWorld() {
    engine.Shutdown();
    audio.reset();
    engine.RemoveSystem(&inputBlock);
    engine.RemoveSystem(&ui);
    engine.platform() = {};
    engine.log().RemoveSink(&capture);
    std::filesystem::remove_all(folder);
  }

  engine::SceneObject* Instantiate(const std::string& templatePath) {
    engine::SceneObject* source = assets.FindTemplate(templatePath);
    EXPECT_NE(source, nullptr) << templatePath;
    return source != nullptr ? engine.Instantiate(*source) : nullptr;
  }
  void RunSeconds(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i)
      engine.RunFrame();
  }
  // A tap (press, then release a frame later) at a point of the 1080-wide design, from
  // its bottom-left corner.
  void Tap(glm::vec2 designPoint) {
    const glm::vec2 screen = designPoint * 0.5f;
    engine.input().InjectTouch(engine::TouchPhase::Began, screen);
    engine.RunFrame();
    engine.input().InjectTouch(engine::TouchPhase::Ended, screen);
    engine.RunFrame();
    engine.input().InjectTouch(engine::TouchPhase::None, screen);
  }

  std::filesystem::path folder;
  engine::CaptureSink capture;
  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  engine::FileStore files;
  std::unique_ptr<engine::Preferences> preferences;
  engine::ui::UISystem ui{engine};
  UIInputBlockQuery inputBlock{engine};
  std::unique_ptr<engine::AudioSystem> audio;
};

}  // namespace game::testing
