#include "host/bot/screen_pilot.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "ui/ui_gauge_multiply.h"

namespace game::bot {

namespace {
// The multiplier the bot waits for before it stops the victory gauge.
constexpr float kAimedMultiplier = 5;
}  // namespace

bool ScreenPilot::Tap(std::string_view component, std::string_view call) {
  engine::ui::Button* button = ButtonTapper::FindCalling(engine_, component, call);
  return button != nullptr && tapper_.Start(engine_, *button) && tapper_.Step(engine_.input());
}

bool ScreenPilot::TapButton(engine::ui::Button& button) {
  return tapper_.Start(engine_, button) && tapper_.Step(engine_.input());
}

bool ScreenPilot::Overlay() {
  if (tapper_.busy()) {
    tapper_.Step(engine_.input());
    return true;
  }
  return Tap("UIFakeVideoAd", "Finish") || Tap("ConsentPopup", "Accept");
}

bool ScreenPilot::StartRun() {
  return Tap("UIMainMenu", "StartGame");
}
bool ScreenPilot::Collect() {
  return Tap("UIVictory", "CollectAndContinue");
}
bool ScreenPilot::Multiply() {
  // Watches the swinging cursor and stops it on a high multiplier, as a player aims.
  for (const UIGaugeMultiply* gauge : engine_.ComponentsOfType<UIGaugeMultiply>()) {
    if (gauge->isActiveAndEnabled() && gauge->Started() &&
        gauge->MultiplierValue() < kAimedMultiplier)
      return false;
  }
  return Tap("UIValueForGaugeMultiply", "ButtonTapped");
}
bool ScreenPilot::Revive() {
  return Tap("UIGameOver", "Revive");
}
bool ScreenPilot::LeaveGameOver() {
  return Tap("UIGameOver", "Quit");
}

}  // namespace game::bot
