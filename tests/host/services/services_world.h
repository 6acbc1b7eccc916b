#pragma once
// The shipped content loaded headless on a 540 × 960 screen, with a player data folder of
// its own, the UI's event system and the steering's input-block query, and an audio
// system on the null device with the shipped mixer.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/mixer_def.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"
#include "support/null_audio.h"
#include "support/player_data.h"
#include "support/shipped_content.h"
#include "ui/widgets/ui_input_block_query.h"

namespace game::testing {

struct ServicesWorld : fs_test::ShippedContent {
  ServicesWorld() {
    engine.input().SetScreenSize(540, 960);
    engine.AddSystem(&ui);
    engine.AddSystem(&inputBlock);
    const auto* mixer = assets.Find<engine::audio::MixerDef>("audio/mixer");
    audio = fs_test::MakeNullAudio(engine,
                                   mixer != nullptr ? *mixer : engine::audio::MixerDef::Default());
  }
  ~ServicesWorld() {
    engine.Shutdown();
    audio.reset();
    engine.RemoveSystem(&inputBlock);
    engine.RemoveSystem(&ui);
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

  fs_test::PlayerData data{engine};
  engine::ui::UISystem ui{engine};
  UIInputBlockQuery inputBlock{engine};
  std::unique_ptr<engine::AudioSystem> audio;
};

}  // namespace game::testing
