#pragma once
// TapToPlay: lets a player start and leave runs with taps while the scene has no screens
// (no UIRootController): a tap (press and release) in the warm-up starts the run; after a
// win or a game over, a tap a second later banks the score (after a win) and goes on to
// the next warm-up, as the end screens would.

#include <memory>

#include "engine/ref.h"

namespace engine {
class Engine;
}

namespace game {
class AppController;
class CoreController;
}  // namespace game

namespace app {

class TapToPlay {
 public:
  // Null when the scene has screens of its own, or is not the game scene.
  static std::unique_ptr<TapToPlay> ForScene(engine::Engine& engine);

  // After each frame: reads that frame's touch.
  void AfterFrame(engine::Engine& engine);

 private:
  TapToPlay(game::AppController& app, game::CoreController& core);

  engine::Ref<game::AppController> app_;
  engine::Ref<game::CoreController> core_;
  double endedAt_ = -1;  // game time the run ended, -1 while it goes on
};

}  // namespace app
