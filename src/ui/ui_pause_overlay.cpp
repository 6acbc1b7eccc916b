/*
 * Turns the pause controller's three events into a held game and a visible panel. Pausing begins
 * the hold and shows the panel, resuming reveals the countdown that later updates refresh, and
 * resumed ends the hold and hides the panel.
 */
#include "ui/ui_pause_overlay.h"

#include <cmath>

#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace game {

namespace {
// The mixer volume an ad silences too: everything.
constexpr const char* kMuteParameter = "MasterVolume";
}  // namespace

void UIPauseOverlay::OnCreated() {
  if (!pause)
    pause = engine().FindObjectOfType<toolkit::PauseController>();
  if (engine::SceneObject* o = panel.Get())
    o->SetActive(false);
  if (toolkit::PauseController* controller = pause.Get()) {
    connections_ += controller->onGamePaused.Add(this, [this] { OnPaused(); });
    connections_ += controller->onGameResuming.Add(this, [this] { OnResuming(); });
    connections_ += controller->onGameResumed.Add(this, [this] { OnResumed(); });
  }
}

void UIPauseOverlay::OnPaused() {
  hold_.Begin(engine(), kMuteParameter);
  // -1 stands for no number written yet, so a new countdown writes its first value even if it
  // equals the last one of the previous pause.
  shownSeconds_ = -1;
  if (engine::SceneObject* o = panel.Get())
    o->SetActive(true);
  if (toolkit::UIIncrementableCounter* counter = countdown.Get())
    counter->object().SetActive(false);
}

void UIPauseOverlay::OnResuming() {
  if (toolkit::UIIncrementableCounter* counter = countdown.Get())
    counter->object().SetActive(true);
  OnUpdate();
}

void UIPauseOverlay::OnUpdate() {
  toolkit::PauseController* controller = pause.Get();
  toolkit::UIIncrementableCounter* counter = countdown.Get();
  if (controller == nullptr || counter == nullptr || !controller->Resuming())
    return;
  // Rounded up: 2.1 s left reads as 3, and a positive remainder never reads as 0.
  const auto seconds = static_cast<std::int64_t>(std::ceil(controller->ResumingRemainingTime()));
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    counter->Init(seconds);
  }
}

void UIPauseOverlay::OnResumed() {
  hold_.End(engine());
  if (engine::SceneObject* o = panel.Get())
    o->SetActive(false);
}

void UIPauseOverlay::OnDestroyed() {
  // Covers destruction during a pause, when OnResumed can no longer end the hold; it also runs
  // when no pause ever began.
  hold_.End(engine());
}

void UIPauseOverlay::Reflect(engine::Visitor& v) {
  v("pause", pause);
  v("panel", panel);
  v("countdown", countdown);
}

}  // namespace game
