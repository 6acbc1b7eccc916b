#pragma once
// The shipped main scene in a hidden 540 × 960 window, with physics and animation running
// and a player data folder of its own, started and waited on until a run could begin.
// Tests on the shipped screens derive from it and set `root` to the screens they check.

#include "app/screens_window.h"
#include "engine/animation/animation_system.h"
#include "engine/physics_scene/physics_system.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "support/player_data.h"

namespace fs_test {

class MainSceneWindowTest : public ScreensWindowTest {
 protected:
  // Starts the main scene in English; `app` is its application controller once this returns
  // without a skip or a fatal failure.
  void StartMainScene() {
    engine.AddSystem(&physics);
    engine.AddSystem(&animation);
    Start("scenes/main", engine::SystemLanguage::English);
    if (IsSkipped() || HasFatalFailure())
      return;
    app = engine.FindObjectOfType<game::AppController>();
    ASSERT_NE(app, nullptr);
    for (int i = 0; i < 400 && !app->coreGame->IsReadyToPlay(); ++i)
      Frames(1);
  }
  void TearDown() override {
    ScreensWindowTest::TearDown();
    engine.RemoveSystem(&animation);
    engine.RemoveSystem(&physics);
  }

  PlayerData data{engine};
  engine::PhysicsSystem physics{engine};
  engine::AnimationSystem animation{engine};
  game::AppController* app = nullptr;
};

}  // namespace fs_test
