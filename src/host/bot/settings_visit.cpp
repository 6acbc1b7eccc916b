/*
 * Runs the settings visit as a small state machine that Step advances frame by frame through Open,
 * Close, Back and Done. A tap under way is carried on before the stage is looked at again. A stage
 * moves on when what it waits for happens or when its frame budget runs out, so a button that does
 * not turn up cannot hold the visit.
 */
#include "host/bot/settings_visit.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "ui/ui_settings.h"

namespace game::bot {

namespace {
// Frames each stage may wait for its button (the menus fade in and pop over ~0.3 s).
constexpr int kOpenFrames = 120;
constexpr int kCloseFrames = 240;
constexpr int kBackFrames = 240;

bool TapNow(engine::Engine& engine, ButtonTapper& tapper, std::string_view component,
            std::string_view call) {
  engine::ui::Button* button = ButtonTapper::FindCalling(engine, component, call);
  return button != nullptr && tapper.Start(engine, *button) && tapper.Step(engine.input());
}

UISettings* OpenSettings(engine::Engine& engine) {
  for (UISettings* settings : engine.ComponentsOfType<UISettings>()) {
    if (settings->isActiveAndEnabled())
      return settings;
  }
  return nullptr;
}
}  // namespace

// Restarts the frame count with the stage, so a slow opening takes nothing from the budget for
// closing.
void SettingsVisit::SetStage(Stage stage) {
  stage_ = stage;
  framesInStage_ = 0;
}

bool SettingsVisit::Step(engine::Engine& engine) {
  if (stage_ == Stage::Done)
    return false;
  if (tapper_.busy()) {
    tapper_.Step(engine.input());
    return true;
  }
  // Frames spent on a running tap returned above and do not count. With kOpenFrames at 120, the
  // 121st counted frame without a successful tap gives up.
  ++framesInStage_;
  switch (stage_) {
    case Stage::Open:
      if (TapNow(engine, tapper_, "UIMainMenu", "OpenSettings"))
        SetStage(Stage::Close);
      else if (framesInStage_ > kOpenFrames)
        SetStage(Stage::Done);  // no settings button on this scene
      break;
    case Stage::Close:
      if (OpenSettings(engine) != nullptr)
        opened_ = true;
      if (TapNow(engine, tapper_, "UISettings", "Hide")) {
        SetStage(Stage::Back);
      } else if (framesInStage_ > kCloseFrames) {
        if (UISettings* settings = OpenSettings(engine))
          settings->Hide();
        SetStage(Stage::Back);
      }
      break;
    case Stage::Back:
      // Over once the menu's play button can be tapped again.
      if (ButtonTapper::FindCalling(engine, "UIMainMenu", "StartGame") != nullptr ||
          framesInStage_ > kBackFrames)
        SetStage(Stage::Done);
      break;
    case Stage::Done:
      break;
  }
  // The frame that reaches Done already returns false.
  return stage_ != Stage::Done;
}

}  // namespace game::bot
