#include "ui/ui_core_game.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/score_controller.h"
#include "game/runner/visual_player_rich_poor.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "ui/interstitial_then.h"

namespace game {

void UICoreGame::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("level", level);
  v("score", score);
  v("sectionsProgression", sectionsProgression);
  v("poppingStatusPrefab", poppingStatusPrefab);
  v("poppingGainPrefab", poppingGainPrefab);
  v("poppingLosePrefab", poppingLosePrefab);
  v("reuseSizeUpDelay", reuseSizeUpDelay);
  v("spawnCont", spawnCont);
  v("quitConfirmPopup", quitConfirmPopup);
}

void UICoreGame::OnSetup() {
  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  if (ScoreController* scores = core != nullptr ? core->scoreController.Get() : nullptr) {
    connections_ += scores->onScore.Add(
        this, [this](std::int64_t total, std::int64_t /*change*/) { OnScore(total); });
  }
  if (UILevelSectionsProgression* row = sectionsProgression.Get())
    row->Setup(app);
}

void UICoreGame::CleanUp() {
  if (toolkit::SizePrefabUI* label = sizeTxt_.Get())
    engine().DestroyNow(&label->object());
  sizeTxt_ = nullptr;
  gains_.DestroyNumber();
  losses_.DestroyNumber();
  if (engine::Transform* cont = spawnCont.Get()) {
    const std::vector<engine::Transform*> children = cont->children();
    for (engine::Transform* child : children)
      engine().DestroyNow(child->object());
  }
}

void UICoreGame::Show() {
  UIMenu::Show();
  CleanUp();
  AppController* app = appController.Get();
  if (app == nullptr)
    return;
  CoreController* core = app->coreGame.Get();
  if (toolkit::UIIncrementableCounter* number = level.Get())
    number->SetTargetValue(app->GetPlayerLevel() + 1);
  if (toolkit::UIIncrementableCounter* points = score.Get()) {
    ScoreController* scores = core != nullptr ? core->scoreController.Get() : nullptr;
    points->Init(scores != nullptr ? scores->Score() : 0);
  }
  ListenToRunner();
  if (UILevelSectionsProgression* row = sectionsProgression.Get())
    row->InitSections();
}

void UICoreGame::ListenToRunner() {
  CoreController* core = appController ? appController->coreGame.Get() : nullptr;
  Player* runner = core != nullptr ? core->CurrentPlayer() : nullptr;
  if (runner == nullptr || runner == listenedRunner_.Get())
    return;
  runnerConnections_.Clear();
  listenedRunner_ = runner;
  RichManagePlayer* wealth = runner->richManagePlayer.Get();
  if (wealth == nullptr)
    return;
  runnerConnections_ +=
      wealth->onChangeMoney.Add(this, [this](float value) { OnChangeMoney(value); });
  if (VisualPlayerRichPoor* looks = wealth->visualPlayerRichPoor.Get()) {
    runnerConnections_ += looks->onChangeStatus.Add(
        this,
        [this](const TypeRich& tier, const glm::vec4& color) { OnChangeStatus(tier, color); });
  }
}

void UICoreGame::OnScore(std::int64_t total) {
  if (toolkit::UIIncrementableCounter* points = score.Get())
    points->SetTargetValue(total);
}

void UICoreGame::OnChangeStatus(const TypeRich& tier, const glm::vec4& color) {
  toolkit::SizePrefabUI* prefab = poppingStatusPrefab.Get();
  engine::Transform* cont = spawnCont.Get();
  if (prefab == nullptr || cont == nullptr)
    return;
  engine::SceneObject* copy = engine().Instantiate(prefab->object(), cont);
  auto* label = copy != nullptr ? copy->GetComponent<toolkit::SizePrefabUI>() : nullptr;
  sizeTxt_ = label;
  if (label == nullptr)
    return;
  label->SetText(tier.locKey, color);
}

void UICoreGame::OnChangeMoney(float value) {
  const float now = engine().time().time();
  engine::Transform* cont = spawnCont.Get();
  if (value > 0) {
    gains_.Add(value, now, reuseSizeUpDelay, poppingGainPrefab.Get(), cont);
  } else {
    losses_.Add(value, now, reuseSizeUpDelay, poppingLosePrefab.Get(), cont);
  }
}

void UICoreGame::TryQuit() {
  UIConfirmPopup* popup = quitConfirmPopup.Get();
  if (popup == nullptr) {
    engine().log().Warning("UICoreGame has no quitConfirmPopup: the run goes on", this);
    return;
  }
  engine().time().SetTimeScale(0);
  engine::Ref<UICoreGame> self(this);
  popup->Show(
      [self] {
        if (UICoreGame* screen = self.Get()) {
          screen->engine().time().SetTimeScale(1);
          screen->QuitAfterInterstitial();
        }
      },
      [self] {
        if (UICoreGame* screen = self.Get())
          screen->engine().time().SetTimeScale(1);
      });
}

void UICoreGame::QuitAfterInterstitial() {
  ShowInterstitialThen(engine(), [app = appController] {
    if (AppController* controller = app.Get())
      controller->Quit();
  });
}

}  // namespace game
