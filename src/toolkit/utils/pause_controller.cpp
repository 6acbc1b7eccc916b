/*
 * Tracks a started game through pause, countdown and resume with three flags, raising an event at
 * each change. System notifications and direct calls both end in Pause and Resume, and OnUpdate
 * ends the countdown. Times are unscaled, so the countdown runs even if the game's time scale is
 * zero.
 */
#include "toolkit/utils/pause_controller.h"

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace toolkit {

// Copies the authored settings and events only; the run state takes its defaults, so a copy of a
// running controller begins stopped.
PauseController::PauseController(const PauseController& other)
    : engine::Component(other),
      pauseInEditor(other.pauseInEditor),
      resumingCountdown(other.resumingCountdown),
      autoResume(other.autoResume),
      onGamePaused(other.onGamePaused),
      onGameResuming(other.onGameResuming),
      onGameResumed(other.onGameResumed) {}

void PauseController::StartGame() {
  started_ = true;
  paused_ = false;
  resuming_ = false;
}

// Drops a pause or a running countdown silently: onGameResumed is not raised for it.
void PauseController::StopGame() {
  started_ = false;
  paused_ = false;
  resuming_ = false;
}

void PauseController::OnApplicationPause(bool paused) {
  if (paused) {
    if (!paused_ && started_)
      Pause();
  } else if (paused_ && started_ && autoResume) {
    Resume();
  }
}

void PauseController::Pause() {
  if (!enabled() || !started_)
    return;
  // Cancels a countdown in progress, so OnUpdate cannot finish a resume during the new pause.
  resuming_ = false;
  // Raised before paused_ changes, so listeners still read Paused() as false; FinishResume
  // likewise raises its event while Paused() is still true.
  onGamePaused.Raise();
  paused_ = true;
}

void PauseController::Resume() {
  if (resumingCountdown <= 0) {
    FinishResume();
    return;
  }
  resuming_ = true;
  onGameResuming.Raise();
  resumingTime_ = engine().time().unscaledTime();
}

void PauseController::OnUpdate() {
  // With a countdown of 3 begun at 10 s, the resume finishes on the first update past 13 s.
  if (resuming_ &&
      engine().time().unscaledTime() - resumingTime_ > static_cast<float>(resumingCountdown))
    FinishResume();
}

void PauseController::FinishResume() {
  resuming_ = false;
  onGameResumed.Raise();
  paused_ = false;
}

float PauseController::ResumingRemainingTime() const {
  const float elapsed = engine().time().unscaledTime() - resumingTime_;
  const auto countdown = static_cast<float>(resumingCountdown);
  // Meaningful while Resuming(): 1.5 s into a countdown of 3 leaves 1.5.
  return elapsed > countdown ? 0.0f : countdown - elapsed;
}

void PauseController::DescribeOperations(engine::OperationsBuilder<PauseController>& ops) {
  ops.Add("StartGame", &PauseController::StartGame);
  ops.Add("StopGame", &PauseController::StopGame);
  ops.Add("Pause", &PauseController::Pause);
  ops.Add("Resume", &PauseController::Resume);
}

void PauseController::Reflect(engine::Visitor& v) {
  v("pauseInEditor", pauseInEditor);
  v("resumingCountdown", resumingCountdown);
  v("autoResume", autoResume);
  v("onGamePaused", onGamePaused);
  v("onGameResuming", onGameResuming);
  v("onGameResumed", onGameResumed);
}

}  // namespace toolkit
