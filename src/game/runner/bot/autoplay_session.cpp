/*
 * Plays a number of levels unattended, as a small state machine advanced once per frame by
 * BeforeFrame. Waiting for a level leads to Running once the run has really started, a win, loss
 * or timeout leads through Finish to Quitting, and quitting leads back to waiting. The list of
 * results is the shared memory: its size decides when to stop, and its tail tells the bot how
 * often the current level has just failed.
 */
#include "game/runner/bot/autoplay_session.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/runner/score_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"

namespace game::bot {

AutoplaySession::AutoplaySession(engine::Engine& engine, int levels, BotOptions options)
    : engine_(engine), levels_(levels), bot_(options) {}

bool AutoplaySession::Find() {
  if (app_ && core_)
    return true;
  // A failed search is remembered, so the error is logged once and later calls return false
  // without searching again.
  if (failed_)
    return false;
  app_ = engine_.FindObjectOfType<AppController>();
  core_ = app_ ? app_->coreGame.Get() : nullptr;
  if (!app_ || !core_) {
    failed_ = true;
    engine_.log().Error("Autoplay needs the game scene: no application or run controller");
    return false;
  }
  return true;
}

// Counts back from the newest result and stops at a win or another level. Level 4 lost and then
// timed out gives 2; a timeout counts like a loss.
int AutoplaySession::RetriesOf(std::int64_t level) const {
  int retries = 0;
  for (auto r = results_.rbegin(); r != results_.rend() && r->level == level && r->result != "won";
       ++r)
    ++retries;
  return retries;
}

int AutoplaySession::won() const {
  return static_cast<int>(std::count_if(results_.begin(), results_.end(),
                                        [](const LevelResult& r) { return r.result == "won"; }));
}

int AutoplaySession::lost() const {
  return static_cast<int>(results_.size()) - won();
}

std::int64_t AutoplaySession::coins() const {
  return app_ ? app_->GetCurrencies() : 0;
}

void AutoplaySession::Finish(const std::string& result) {
  bot_.EndRun(engine_);
  CoreController& core = *core_;
  LevelResult r;
  r.level = level_;
  r.result = result;
  if (result == "won") {
    // Banked before the score and the coins are read below, so the recorded coins include this
    // win.
    core.WinCurrencies();
    if (ScoreController* score = core.scoreController.Get())
      r.multiplier = score->multCurrency();
  }
  if (ScoreController* score = core.scoreController.Get())
    r.score = score->Score();
  r.coins = app_->GetCurrencies();
  r.seconds = engine_.time().timeAsDouble() - startTime_;
  r.frames = engine_.time().frameCount() - startFrame_;
  results_.push_back(r);
  if (onLevel)
    onLevel(r);
  endTime_ = engine_.time().timeAsDouble();
  phase_ = Phase::Quitting;
}

bool AutoplaySession::BeforeFrame() {
  if (!Find())
    return false;
  CoreController& core = *core_;
  switch (phase_) {
    case Phase::WaitingForLevel:
      if (static_cast<int>(results_.size()) >= levels_)
        return false;
      // Releases the touch where it last was, so that no steering from the previous run carries
      // into the warm-up.
      engine_.input().InjectTouch(engine::TouchPhase::None, engine_.input().touch().position);
      // A run left over from before this session (won or lost) is quit first.
      if (core.CurrentState() == &core.GS_WON || core.CurrentState() == &core.GS_GAME_OVER) {
        app_->Quit();
        return true;
      }
      if (core.CurrentState() == &core.GS_WARMUP && core.IsReadyToPlay()) {
        // The bot learns the number of retries before the run starts.
        bot_.SetRetries(RetriesOf(core.CurrentLevelIdx()));
        app_->Go();
        // Go may not have started the run yet; the phase then stays as it is and the next frame
        // tries again.
        if (core.CurrentState() == &core.GS_STARTED) {
          phase_ = Phase::Running;
          level_ = core.CurrentLevelIdx();
          startTime_ = engine_.time().timeAsDouble();
          startFrame_ = engine_.time().frameCount();
        }
      }
      return true;
    case Phase::Running:
      if (core.CurrentState() == &core.GS_WON) {
        Finish("won");
      } else if (core.CurrentState() == &core.GS_GAME_OVER) {
        Finish("lost");
      } else if (engine_.time().timeAsDouble() - startTime_ > timeoutSeconds) {
        Finish("timeout");
      } else {
        bot_.Steer(engine_, core);
      }
      return true;
    case Phase::Quitting:
      engine_.input().InjectTouch(engine::TouchPhase::None, engine_.input().touch().position);
      if (engine_.time().timeAsDouble() - endTime_ < endPauseSeconds)
        return true;
      // After the last level the session ends without quitting, which leaves the end of that run
      // in place.
      if (static_cast<int>(results_.size()) >= levels_)
        return false;
      app_->Quit();
      phase_ = Phase::WaitingForLevel;
      return true;
  }
  return true;
}

}  // namespace game::bot
