/*
 * Plays the screens by pressing their buttons, each found by a component name and the call it
 * makes. Tap begins a press and takes its first step; the later steps happen in Overlay, so
 * Overlay has to be called on the following frames.
 */
#include "game/runner/bot/screen_pilot.h"

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace game::bot {

bool ScreenPilot::Tap(std::string_view component, std::string_view call) {
  engine::ui::Button* button = ButtonTapper::FindCalling(engine_, component, call);
  return button != nullptr && tapper_.Start(engine_, *button) && tapper_.Step(engine_.input());
}

bool ScreenPilot::Overlay() {
  if (tapper_.busy()) {
    tapper_.Step(engine_.input());
    return true;
  }
  // The consent popup is tried only when no ad button could be tapped.
  return Tap("UIFakeVideoAd", "Finish") || Tap("ConsentPopup", "Accept");
}

bool ScreenPilot::StartRun() {
  return Tap("UIMainMenu", "StartGame");
}
bool ScreenPilot::Collect() {
  return Tap("UIVictory", "CollectAndContinue");
}
bool ScreenPilot::Multiply() {
  return Tap("UIValueForGaugeMultiply", "ButtonTapped");
}
bool ScreenPilot::Revive() {
  return Tap("UIGameOver", "Revive");
}
bool ScreenPilot::LeaveGameOver() {
  return Tap("UIGameOver", "Quit");
}

}  // namespace game::bot
