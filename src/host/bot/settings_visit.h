#pragma once
// SettingsVisit: once per session, before the first run, the bot opens the settings popup
// from the main menu and closes it again, by taps on the real buttons, so that every
// session crosses that screen and its way back. It changes no setting. A scene without a
// settings button skips the visit; a popup that cannot be closed by a tap within a few
// seconds is closed directly, so the session never waits on it.

#include "host/bot/button_tapper.h"

namespace engine {
class Engine;
}

namespace game::bot {

class SettingsVisit {
 public:
  // This frame's part of the visit; true while the visit takes the frame's touch, false
  // once it is over (then for good).
  bool Step(engine::Engine& engine);
  [[nodiscard]] bool done() const { return stage_ == Stage::Done; }
  // Whether the popup was seen open (the visit did reach the settings).
  [[nodiscard]] bool opened() const { return opened_; }

 private:
  enum class Stage { Open, Close, Back, Done };
  void SetStage(Stage stage);

  Stage stage_ = Stage::Open;
  int framesInStage_ = 0;
  bool opened_ = false;
  ButtonTapper tapper_;
};

}  // namespace game::bot
