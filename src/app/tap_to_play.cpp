#include "app/tap_to_play.h"

#include "engine/engine.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "ui/ui_root_controller.h"

namespace app {

namespace {
constexpr double kEndPause = 1.0;  // seconds after the end of a run before a tap counts
}

std::unique_ptr<TapToPlay> TapToPlay::ForScene(engine::Engine& engine) {
  if (engine.FindObjectOfType<game::UIRootController>() != nullptr)
    return nullptr;
  auto* app = engine.FindObjectOfType<game::AppController>();
  if (app == nullptr || !app->coreGame)
    return nullptr;
  return std::unique_ptr<TapToPlay>(new TapToPlay(*app, *app->coreGame));
}

TapToPlay::TapToPlay(game::AppController& app, game::CoreController& core)
    : app_(&app), core_(&core) {}

void TapToPlay::AfterFrame(engine::Engine& engine) {
  game::AppController* app = app_.Get();
  game::CoreController* core = core_.Get();
  if (app == nullptr || core == nullptr)
    return;
  // A tap ends with the release: the press that starts the next drag is a fresh one.
  const bool tapped = engine.input().touch().phase == engine::TouchPhase::Ended;
  const double now = engine.time().timeAsDouble();
  const bool won = core->CurrentState() == &core->GS_WON;
  const bool over = won || core->CurrentState() == &core->GS_GAME_OVER;
  if (!over) {
    endedAt_ = -1;
    if (tapped && core->CurrentState() == &core->GS_WARMUP && core->IsReadyToPlay())
      app->Go();
    return;
  }
  if (endedAt_ < 0)
    endedAt_ = now;
  if (tapped && now - endedAt_ >= kEndPause) {
    if (won)
      core->WinCurrencies();
    app->Quit();
  }
}

}  // namespace app
