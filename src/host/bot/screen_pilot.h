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
namespace ui {
class Button;
}
}  // namespace engine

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
  // After a victory (screen_pilot_rewards.cpp): the level-reward popup is closed by
  // equipping a reached item set, else by continuing; in the chest room a won skin's popup
  // is confirmed, closed chests are opened while keys last, the more-attempts video is
  // taken once, then the room is left.
  bool LevelRewards();
  bool ChestRoom();

  // A tap on the first button a player could tap whose click calls `call` of `component`,
  // or on `button` itself (a button wired in code); false when it cannot be tapped now.
  bool Tap(std::string_view component, std::string_view call);
  bool TapButton(engine::ui::Button& button);
  [[nodiscard]] bool busy() const { return tapper_.busy(); }

 private:
  engine::Engine& engine_;
  ButtonTapper tapper_;
};

}  // namespace game::bot
