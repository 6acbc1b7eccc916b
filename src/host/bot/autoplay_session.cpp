/*
 * Plays a series of levels as a state machine that BeforeFrame advances by one step per frame.
 * With screens, a won or lost level goes from waiting through running, its end screen, leaving and
 * the house visit back to waiting; without them it goes from running straight to leaving. EndRun
 * keeps the result in pending_, and Record moves it to results_ once the coins are settled: at
 * once without screens, after the house visit with them. The session is over when results_ holds
 * levels_ entries. Run length is measured in game time, while pauses, grace periods and the stuck
 * limit use unscaled time.
 */
#include "host/bot/autoplay_session.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/runner/player.h"
#include "game/runner/score_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "ui/ui_root_controller.h"

namespace game::bot {

namespace {
// Real seconds the bot gives the multiply offer (the gauge's stop, the video) before it
// takes the plain coins instead.
constexpr double kMultiplyGrace = 3;
}  // namespace

// The house pilot keeps references to the engine and to pilot_, so it taps through the same screen
// pilot as the session, and the engine must outlive both.
AutoplaySession::AutoplaySession(engine::Engine& engine, int levels, BotOptions options)
    : engine_(engine),
      levels_(levels),
      bot_(options),
      pilot_(engine),
      house_(engine, pilot_),
      shop_(engine, pilot_) {}

// Looks the controllers up on the first frame and reuses them afterwards. A failed search is
// remembered in failed_, so it is neither repeated nor logged again on later frames.
bool AutoplaySession::Find() {
  if (app_ && core_)
    return true;
  if (failed_)
    return false;
  app_ = engine_.FindObjectOfType<AppController>();
  core_ = app_ ? app_->coreGame.Get() : nullptr;
  if (!app_ || !core_) {
    failed_ = true;
    engine_.log().Error("Autoplay needs the game scene: no application or run controller");
    return false;
  }
  screens_ = engine_.FindObjectOfType<UIRootController>() != nullptr;
  // The house pilot needs its controller before the first level too: without it, Step could not
  // close a house that has opened by itself.
  house_.Begin(app_->GetHouseBuildingController(), app_->GetCurrencies());
  phaseSince_ = engine_.time().unscaledTimeAsDouble();
  return true;
}

// Walks back from the newest result and stops at a win or at another level. With level 3 lost,
// then level 4 lost and level 4 ended in "error", level 4 has 2 retries: errors count as well.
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
  return static_cast<int>(results_.size()) - won() - errors();
}

int AutoplaySession::errors() const {
  return static_cast<int>(std::count_if(results_.begin(), results_.end(),
                                        [](const LevelResult& r) { return r.result == "error"; }));
}

std::int64_t AutoplaySession::coins() const {
  return app_ ? app_->GetCurrencies() : 0;
}

// Also restarts the clock that the multiply grace and the stuck limit are measured from.
void AutoplaySession::SetPhase(Phase phase) {
  phase_ = phase;
  phaseSince_ = engine_.time().unscaledTimeAsDouble();
}

// Builds the result from the state the run ended in, so it must be called before anything quits
// the run. The coin fields, the house purchases and the meta outcome are filled in later, when
// they are known.
void AutoplaySession::EndRun(const std::string& result) {
  bot_.EndRun(engine_);
  CoreController& core = *core_;
  LevelResult r;
  r.level = level_;
  r.result = result;
  ScoreController* score = core.scoreController.Get();
  if (result == "won" && score != nullptr)
    r.multiplier = score->multCurrency();
  if (score != nullptr)
    r.score = score->Score();
  // startTime_ is not reset by a revive, so this spans the run from its first start, including the
  // part before the revive.
  r.seconds = engine_.time().timeAsDouble() - startTime_;
  r.progress = result == "won" ? 1.0 : bot_.progress();
  if (result != "won")
    r.section = bot_.section();
  if (result == "error") {
    r.cause = "timeout";
  } else if (result == "lost") {
    const Player* player = core.CurrentPlayer();
    r.cause = LossCauseName(player != nullptr ? player->lossCause() : LossCause::Broke);
  }
  r.frames = engine_.time().frameCount() - startFrame_;
  if (result == "error") {
    r.error = "the run went on for more than " + std::to_string(static_cast<int>(timeoutSeconds)) +
              " s of game time without a win or a loss";
    engine_.log().Error("Autoplay: level " + std::to_string(level_) + ": " + r.error);
  }
  r.revives = revives_;
  r.shop = shopping_;
  // The newest revive is credited with this end: revived at game time 40 and lost at 52.5 gives an
  // outcome of "lost" after 12.5 seconds. The list is still empty when a revive was tapped but the
  // run never resumed.
  if (revived_ && !r.revives.empty()) {
    r.revives.back().outcome = result;
    r.revives.back().after = engine_.time().timeAsDouble() - revivedAt_;
  }
  // Not yet in results_: a revive on the game-over screen discards it, so one run does not count
  // as two levels.
  pending_ = r;
  endTime_ = engine_.time().unscaledTimeAsDouble();
  if (!screens_) {
    // No screens to bank the coins: the bot does it as the victory screen would.
    if (result == "won")
      app_->BankRunScore();
    // There is no house visit on this path, so the coins are final here.
    Record();
    SetPhase(Phase::Leaving);
    return;
  }
  if (result == "won") {
    SetPhase(Phase::Victory);
  } else if (result == "lost") {
    SetPhase(Phase::GameOver);
  } else {
    // A run that never ends has no screen to leave by: back to the menu directly.
    app_->Quit();
    SetPhase(Phase::Leaving);
  }
}

// Does nothing without a pending result. The result is in results_ before onLevel runs, so the
// callback sees counts that include it.
void AutoplaySession::Record() {
  if (!pending_)
    return;
  LevelResult r = *pending_;
  pending_.reset();
  r.coins = app_->GetCurrencies();
  // House spending is added back so that it does not hide the earnings: 100 coins before, 250
  // earned and 80 spent leaves 270, and 270 + 80 - 100 = 250.
  r.banked = r.coins + r.houseSpent - coinsBefore_;
  r.meta = meta_.Finish(*app_);
  results_.push_back(r);
  if (onLevel)
    onLevel(r);
}

// Returns false only when all levels are recorded. Until the run starts, each frame takes the
// first step that still has work, in the order house, settings, shop, play.
bool AutoplaySession::WaitingForLevel() {
  if (static_cast<int>(results_.size()) >= levels_)
    return false;
  CoreController& core = *core_;
  // The start is noticed here, by the state, whichever tap or call caused it; the per-run fields
  // are reset at this one place.
  if (core.CurrentState() == &core.GS_STARTED) {
    SetPhase(Phase::Running);
    level_ = core.CurrentLevelIdx();
    startTime_ = engine_.time().timeAsDouble();
    startFrame_ = engine_.time().frameCount();
    revived_ = false;
    revives_.clear();
    meta_.BeginRun(*app_, core);
    shopping_ = shop_.TakePurchases();
    return true;
  }
  // The finger is up by default. This comes before the pilots' steps so that it cannot overwrite a
  // touch they inject in the same frame.
  engine_.input().InjectTouch(engine::TouchPhase::None, engine_.input().touch().position);
  // A run left over from before this session (won or lost) is quit first.
  if (!screens_ &&
      (core.CurrentState() == &core.GS_WON || core.CurrentState() == &core.GS_GAME_OVER)) {
    app_->Quit();
    return true;
  }
  if (core.CurrentState() != &core.GS_WARMUP || !core.IsReadyToPlay())
    return true;
  bot_.SetRetries(RetriesOf(core.CurrentLevelIdx()));
  // Read again on every ready frame, so the last reading comes after coins spent in the shop on
  // earlier frames and banked leaves them out.
  coinsBefore_ = app_->GetCurrencies();
  if (screens_) {
    // The house may have opened by itself (or reminded the player): out of it first.
    if (house_.Showing() && house_.Step(false))
      return true;
    // The settings popup is opened and closed once per session, before the first run.
    if (settingsVisit_.Step(engine_))
      return true;
    if (shop_.Visit(*app_))
      return true;  // spending the coins first
    // Repeated each frame until the state changes to started; the stuck limit in BeforeFrame
    // bounds the wait.
    pilot_.StartRun();
  } else {
    app_->Go();
    // Go can start the run within the call. The second call then takes the started branch, so the
    // run's clock begins on this frame, and it goes no deeper.
    if (core.CurrentState() == &core.GS_STARTED)
      return WaitingForLevel();
  }
  return true;
}

// A win or loss is tested before the timeout, so a run that finishes on the very frame it exceeds
// the limit keeps its real result.
bool AutoplaySession::Running() {
  CoreController& core = *core_;
  if (core.CurrentState() == &core.GS_WON) {
    EndRun("won");
  } else if (core.CurrentState() == &core.GS_GAME_OVER) {
    EndRun("lost");
  } else if (engine_.time().timeAsDouble() - startTime_ > timeoutSeconds) {
    EndRun("error");
  } else {
    bot_.Steer(engine_, core);
  }
  return true;
}

bool AutoplaySession::OnEndScreen() {
  CoreController& core = *core_;
  const double now = engine_.time().unscaledTimeAsDouble();
  engine_.input().InjectTouch(engine::TouchPhase::None, engine_.input().touch().position);
  if (now - endTime_ < endPauseSeconds)
    return true;
  switch (phase_) {
    case Phase::Victory: {
      // Every other win is multiplied, so both ways of banking run.
      const bool multiply = won() % 2 == 1;
      if (multiply ? pilot_.Multiply() : pilot_.Collect())
        SetPhase(Phase::Leaving);
      else if (multiply && now - phaseSince_ > kMultiplyGrace && pilot_.Collect())
        SetPhase(Phase::Leaving);  // no multiply offer: the plain coins
      break;
    }
    case Phase::GameOver:
      if (core.CurrentState() == &core.GS_STARTED) {
        pending_.reset();  // revived: the same run goes on
        revivedAt_ = engine_.time().timeAsDouble();
        // Left blank until EndRun fills in how the resumed run ended.
        revives_.push_back(ReviveOutcome{});
        SetPhase(Phase::Running);
      } else if (!revived_ && pilot_.Revive()) {
        revived_ = true;
      } else if (pilot_.LeaveGameOver()) {
        SetPhase(Phase::Leaving);
      }
      break;
    default:
      break;
  }
  return true;
}

// Outside a run an overlay has first call on the frame; while the pilot handles one, neither the
// phase nor the stuck check is reached.
bool AutoplaySession::BeforeFrame() {
  if (!Find())
    return false;
  if (screens_ && phase_ != Phase::Running && pilot_.Overlay())
    return true;
  CoreController& core = *core_;
  switch (phase_) {
    case Phase::WaitingForLevel:
      if (!WaitingForLevel())
        return false;
      break;
    case Phase::Running:
      return Running();
    case Phase::Victory:
    case Phase::GameOver:
      OnEndScreen();
      break;
    case Phase::House:
      engine_.input().InjectTouch(engine::TouchPhase::None, engine_.input().touch().position);
      if (house_.Step(true))
        break;
      // Must come before Record, which uses houseSpent to work out the banked coins.
      if (pending_) {
        pending_->house = house_.Bought();
        pending_->houseSpent = house_.Spent(app_->GetCurrencies());
      }
      Record();
      SetPhase(Phase::WaitingForLevel);
      return static_cast<int>(results_.size()) < levels_;
    case Phase::Leaving: {
      engine_.input().InjectTouch(engine::TouchPhase::None, engine_.input().touch().position);
      const double now = engine_.time().unscaledTimeAsDouble();
      if (!screens_) {
        if (now - endTime_ < endPauseSeconds)
          return true;
        // Tested before Quit, so the last run's end is left on the scene when the session
        // finishes.
        if (static_cast<int>(results_.size()) >= levels_)
          return false;
        app_->Quit();
        SetPhase(Phase::WaitingForLevel);
        return true;
      }
      // Warmup means the menu is back. The visit starts from the coins held now, after the run's
      // were banked, so Spent measures the house alone.
      if (core.CurrentState() == &core.GS_WARMUP) {
        house_.Begin(app_->GetHouseBuildingController(), app_->GetCurrencies());
        SetPhase(Phase::House);
        return true;
      }
      // After a win: the level-reward popup and the chest room, by their buttons.
      meta_.Observe(engine_);
      if (pilot_.LevelRewards() || pilot_.ChestRoom()) {
        // A reward step counts as progress and restarts both the grace period and the stuck limit,
        // so a long chain of rewards is not taken for a stuck screen.
        phaseSince_ = now;
        break;
      }
      // A multiply offer that gave nothing leaves the victory screen's buttons: collect.
      if (pending_ && pending_->result == "won" && now - phaseSince_ > kMultiplyGrace)
        pilot_.Collect();
      break;
    }
  }
  // Apart from those reward steps, the clock runs from the start of the phase and not from the
  // last tap, so a whole wait with its settings and shop visits has to fit within stuckSeconds.
  if (screens_ && phase_ != Phase::Running &&
      engine_.time().unscaledTimeAsDouble() - phaseSince_ > stuckSeconds) {
    engine_.log().Error("Autoplay is stuck: no button to tap on the screen for " +
                        std::to_string(static_cast<int>(stuckSeconds)) + " seconds");
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace game::bot
