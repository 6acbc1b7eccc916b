/*
 * Drives the in-run screen from two directions: events and a per-frame pass. Show clears what the
 * last run left, fills the counters and attaches to the current runner, whose money and tier
 * events then create numbers and labels. Each late update keeps a live number beside the runner,
 * turns one whose burst has ended into a Flight, and moves the flights toward the score counter.
 * Quitting stops time first, and both answers of the popup start it again.
 */
#include "ui/ui_core_game.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_system.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/score_controller.h"
#include "game/runner/visual_player_rich_poor.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "toolkit/widgets/ui_utils.h"
#include "ui/interstitial_then.h"

namespace game {

namespace {

// The transform that carries the runner along the track (the one the camera follows).
const engine::Transform* RunnerTransform(const Player& player) {
  if (const MovePlayer* mover = player.movePlayer.Get())
    return mover->toMove ? &mover->toMove->transform() : &mover->transform();
  return &player.transform();
}

}  // namespace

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
  v("statusCont", statusCont);
  v("quitConfirmPopup", quitConfirmPopup);
  v("bonusLevelFormat", bonusLevelFormat);
  v("popOffset", popOffset);
  v("flyDuration", flyDuration);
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
  flights_.clear();
  for (const engine::Ref<engine::Transform>& held : {spawnCont, statusCont}) {
    if (engine::Transform* cont = held.Get()) {
      // Works on a copy, because destroying a child at once changes the container's own list
      // during the walk.
      const std::vector<engine::Transform*> children = cont->children();
      for (engine::Transform* child : children)
        engine().DestroyNow(child->object());
    }
  }
}

void UICoreGame::Show() {
  UIMenu::Show();
  CleanUp();
  AppController* app = appController.Get();
  if (app == nullptr)
    return;
  CoreController* core = app->coreGame.Get();
  if (toolkit::UIIncrementableCounter* number = level.Get()) {
    // The level being played: a development start on another level shows that one.
    const std::int64_t index = core != nullptr ? core->CurrentLevelIdx() : app->GetPlayerLevel();
    // The authored format is saved once, before the line below can replace it. Read on a later
    // Show, it might be the bonus format, and ordinary levels would then keep the bonus label.
    if (!levelFormatRead_) {
      levelFormat_ = number->strFormat;
      levelFormatRead_ = true;
    }
    const bool bonus = core != nullptr && core->IsBonusLevel(index);
    number->strFormat = bonus && !bonusLevelFormat.empty() ? bonusLevelFormat : levelFormat_;
    // Levels are counted from zero inside and from one on screen: index 4 shows as 5.
    number->SetTargetValue(index + 1);
  }
  if (toolkit::UIIncrementableCounter* points = score.Get()) {
    ScoreController* scores = core != nullptr ? core->scoreController.Get() : nullptr;
    points->Init(scores != nullptr ? scores->Score() : 0);
  }
  ListenToRunner();
  if (UILevelSectionsProgression* row = sectionsProgression.Get())
    row->InitSections();
}

// Show may run again for the same runner, and a second subscription would count each money change
// twice, so a known runner is left alone. For a new one the old connections are dropped first. The
// runner is remembered even without a richManagePlayer and is then not looked at again.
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
  engine::Transform* cont = statusCont ? statusCont.Get() : spawnCont.Get();
  if (prefab == nullptr || cont == nullptr)
    return;
  // One announcement at a time: the new tier replaces the label of the last one.
  if (toolkit::SizePrefabUI* shown = sizeTxt_.Get())
    engine().DestroyNow(&shown->object());
  sizeTxt_ = nullptr;
  engine::SceneObject* copy = engine().Instantiate(prefab->object(), cont);
  auto* label = copy != nullptr ? copy->GetComponent<toolkit::SizePrefabUI>() : nullptr;
  sizeTxt_ = label;
  if (label == nullptr)
    return;
  label->SetText(tier.locKey, color);
}

// Gains and losses keep separate sums: +5 followed by -3 goes to two bursts and is not netted to
// 2.
void UICoreGame::OnChangeMoney(float value) {
  const float now = engine().time().time();
  engine::Transform* cont = spawnCont.Get();
  if (value > 0) {
    gains_.Add(value, now, reuseSizeUpDelay, poppingGainPrefab.Get(), cont);
  } else {
    losses_.Add(value, now, reuseSizeUpDelay, poppingLosePrefab.Get(), cont);
  }
}

void UICoreGame::OnLateUpdate() {
  const float now = engine().time().time();
  PlaceNumber(gains_, 1.0f, now);
  PlaceNumber(losses_, -1.0f, now);
  FlyReleased(now);
}

// Goes from the screen pixel to a point in the parent's space, then to an anchored position for
// the rect's anchors. On failure `anchored` stays as it was, which FlyReleased uses as its
// fallback.
bool UICoreGame::AnchoredAt(engine::ui::RectTransform& rect, const glm::vec2& pixel,
                            glm::vec2& anchored) {
  engine::SceneObject* parent = rect.object().parent();
  const auto* parentRect =
      parent != nullptr ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  const auto* ui = rect.engine().FindSystem<engine::ui::UISystem>();
  if (parentRect == nullptr || ui == nullptr)
    return false;
  const auto point = engine::ui::ScreenToElement(*parentRect, pixel, ui->screen());
  if (!point)
    return false;
  anchored = engine::ui::AnchoredPositionFor(parentRect->rect(), rect.anchors(), point->local);
  return true;
}

void UICoreGame::PlaceNumber(const PoppingNumberBurst& burst, float sign, float now) {
  toolkit::UIIncrementableCounter* number = burst.number();
  if (number == nullptr || !number->object().activeSelf())
    return;
  auto* rect = number->GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr)
    return;
  // A released number comes through here on later frames too; without this check each frame would
  // queue another flight for it.
  const bool flying = std::any_of(flights_.begin(), flights_.end(),
                                  [rect](const Flight& f) { return f.rect.Get() == rect; });
  // With a delay of 0.5 and the last change at 10.0, the number still follows the runner at 10.5
  // and is released at 10.6.
  if (now - burst.lastChangeTime() > reuseSizeUpDelay) {
    // The burst is over: its number goes up into the score counter.
    if (!flying)
      flights_.push_back(
          {engine::Ref<engine::ui::RectTransform>(rect), now, rect->anchoredPosition});
    return;
  }
  // A new change while the number is in the air brings it back: its flight is cancelled and the
  // size the flight had shrunk is restored.
  if (flying) {
    std::erase_if(flights_, [rect](const Flight& f) { return f.rect.Get() == rect; });
    rect->visualScale = 1.0f;
  }
  CoreController* core = appController ? appController->coreGame.Get() : nullptr;
  const Player* runner = core != nullptr ? core->CurrentPlayer() : nullptr;
  const engine::Transform* carried = runner != nullptr ? RunnerTransform(*runner) : nullptr;
  if (carried == nullptr)
    return;
  // The offset is measured along the runner's own axes, so it turns with the track. With the
  // default values a gain sits 0.9 to the right and a loss 0.9 to the left, both 2.4 up.
  const glm::vec3 at = carried->position() + carried->right() * (popOffset.x * sign) +
                       carried->up() * popOffset.y + carried->forward() * popOffset.z;
  toolkit::UIUtils::AlignToWorldPosition(at, *rect);
}

void UICoreGame::FlyReleased(float now) {
  glm::vec2 target(0.0f);
  bool haveTarget = false;
  if (toolkit::UIIncrementableCounter* points = score.Get()) {
    if (const auto* box = points->GetComponent<engine::ui::RectTransform>()) {
      glm::vec3 corners[4];
      box->GetOutputCorners(corners);
      target = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
      haveTarget = true;
    }
  }
  // Zero or a negative duration counts as 0, which gives t = 1 below without a division and
  // finishes the flight in one step.
  const float duration = flyDuration > 0.0f ? flyDuration : 0.0f;
  std::erase_if(flights_, [&](Flight& f) {
    engine::ui::RectTransform* rect = f.rect.Get();
    if (rect == nullptr || !rect->object().activeSelf())
      return true;
    const float t = duration > 0.0f ? std::clamp((now - f.start) / duration, 0.0f, 1.0f) : 1.0f;
    // Without a score counter or a reachable position the number stays where it started, but it
    // still shrinks and is destroyed on time.
    glm::vec2 to = f.from;
    if (haveTarget)
      AnchoredAt(*rect, target, to);
    const float eased = t * t;  // it leaves slowly and speeds into the counter
    rect->anchoredPosition = glm::mix(f.from, to, eased);
    // Halfway through (t = 0.5) eased is 0.25, so the scale is 0.8875; it ends at 0.55.
    rect->visualScale = 1.0f - 0.45f * eased;
    if (t < 1.0f)
      return false;
    rect->engine().Destroy(&rect->object());
    return true;
  });
}

void UICoreGame::TryQuit() {
  UIConfirmPopup* popup = quitConfirmPopup.Get();
  // Returns before time is stopped, since without a popup there would be no answer to start it
  // again.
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

// Holds the controller rather than the screen, so the quit still works if the screen is gone when
// the interstitial is done.
void UICoreGame::QuitAfterInterstitial() {
  ShowInterstitialThen(engine(), [app = appController] {
    if (AppController* controller = app.Get())
      controller->Quit();
  });
}

}  // namespace game
