#pragma once
// ScreenPilot: the bot's hand on the game's screens. Everything goes through taps on the
// real buttons, found by the call their click makes (ButtonTapper::FindCalling): "play"
// on the main menu, collect or multiply on the victory screen, revive or leave on the
// game-over screen (the multiplier gauge is stopped when its cursor shows x5 or more);
// and whatever covers the game first — a video ad is watched to its end
// (its finish button appears once it has played), the privacy question is answered.

#include <string_view>

#include "host/bot/button_tapper.h"

namespace engine {
class Engine;
}

namespace game::bot {

class ScreenPilot {
 public:
  explicit ScreenPilot(engine::Engine& engine) : engine_(engine) {}

  // First thing each frame: plays a tap under way, or starts one on an overlay (an ad's
  // finish button, the consent answer). True when this frame's touch is taken.
  bool Overlay();

  // Each starts a tap when its button can be tapped now; false when it cannot (yet).
  bool StartRun();
  bool Collect();
  bool Multiply();
  bool Revive();
  bool LeaveGameOver();
  // Starts a tap on a button found by other means (a shop slot); false when it cannot be
  // tapped now.
  bool TapButton(engine::ui::Button& button);
  [[nodiscard]] bool busy() const { return tapper_.busy(); }

 private:
  bool Tap(std::string_view component, std::string_view call);

  engine::Engine& engine_;
  ButtonTapper tapper_;
};

}  // namespace game::bot
