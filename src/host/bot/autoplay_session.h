#pragma once
// AutoplaySession: plays levels one after the other with the steering bot. On the game
// scene it goes through the screens as a player does, by taps on their buttons (see
// ScreenPilot): "play" on the main menu; on the victory screen it collects the coins and
// multiplies them by turns (so both paths run); on the game-over screen it revives once
// when a video is offered, and otherwise goes back to the menu; back in the menu it visits
// the house and spends its coins there (HousePilot) before the next level. A scene without screens
// (test fixtures) is driven through the application controller directly. A run that
// lasts longer than `timeoutSeconds` of game time is an error (it is ended and the
// session goes on); a screen that offers nothing to tap for `stuckSeconds` of real time
// ends the session with an error.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "host/bot/house_pilot.h"
#include "host/bot/meta_watcher.h"
#include "host/bot/screen_pilot.h"
#include "host/bot/settings_visit.h"
#include "host/bot/shop_pilot.h"
#include "host/bot/steering_bot.h"

namespace engine {
class Engine;
}

namespace game {

class AppController;
class CoreController;

namespace bot {

// A revive during a run, and how the run went on from it.
struct ReviveOutcome {
  std::string outcome;  // "won" or "lost": how the revived run ended (or "error")
  double after = 0;     // game seconds from the revive to that end
};

struct LevelResult {
  std::int64_t level = 0;  // the 0-based level index played
  // "won", "lost", or "error" when the run lasted longer than the session's timeout (the
  // runner is stuck somewhere it can neither win nor lose: a fault of the game).
  std::string result;
  std::int64_t score = 0;   // the run's score (after the multiplier on a win)
  int multiplier = 0;       // the finish gate's multiplier (0 when not won)
  std::int64_t coins = 0;   // the player's coins after the run
  std::int64_t banked = 0;  // coins the run added (collected or multiplied)
  double seconds = 0;       // game time of the run
  std::int64_t frames = 0;  // frames of the run
  std::string error;        // what went wrong, with "error"
  std::vector<ReviveOutcome> revives;
  MetaOutcome meta;  // keys, chest room and level rewards around the run
  // The house visit after the run: the rooms raised, and the coins they cost.
  std::vector<HousePurchase> house;
  std::int64_t houseSpent = 0;
  // What the bot did in the shop before this run ("bought <skin> <coins>", ...).
  std::vector<std::string> shop;
  // Why the run was lost ("broke", "rival", "wealthGate", "fall"; "timeout" with "error";
  // empty on a win), and how far along the track (0..1) it ended.
  std::string cause;
  double progress = 0;
  std::string section;  // the name of the track section the run ended in
};

class AutoplaySession {
 public:
  AutoplaySession(engine::Engine& engine, int levels, BotOptions options);

  // Before each frame: starts, steers and ends runs. False once every level has been
  // played, or when the game cannot be played (after an error log).
  bool BeforeFrame();

  [[nodiscard]] const std::vector<LevelResult>& results() const { return results_; }
  [[nodiscard]] int won() const;
  [[nodiscard]] int lost() const;
  // Levels that ended in "error".
  [[nodiscard]] int errors() const;
  [[nodiscard]] std::int64_t coins() const;
  // The session stopped before its levels were played: no game scene, or a screen with
  // nothing to tap.
  [[nodiscard]] bool failed() const { return failed_; }
  // Whether it drives the screens (the scene has them) rather than the controller.
  [[nodiscard]] bool throughScreens() const { return screens_; }

  std::function<void(const LevelResult&)> onLevel;
  double timeoutSeconds = 300;
  double stuckSeconds = 60;
  // Real seconds the end of a run stays on screen before the bot acts on it (for
  // watching the bot in the window; 0 goes on at once).
  double endPauseSeconds = 0;

 private:
  enum class Phase { WaitingForLevel, Running, Victory, GameOver, Leaving, House };
  bool Find();
  void SetPhase(Phase phase);
  // The run is over: its result is kept until the screens have banked its coins.
  void EndRun(const std::string& result);
  void Record();
  bool WaitingForLevel();
  bool Running();
  bool OnEndScreen();
  // The runs in a row that have just been lost on `level`.
  [[nodiscard]] int RetriesOf(std::int64_t level) const;

  engine::Engine& engine_;
  int levels_;
  SteeringBot bot_;
  ScreenPilot pilot_;
  HousePilot house_;
  SettingsVisit settingsVisit_;  // once, before the first run
  ShopPilot shop_;
  std::vector<std::string> shopping_;  // the shop visit before the current run
  engine::Ref<AppController> app_;
  engine::Ref<CoreController> core_;
  bool screens_ = false;
  Phase phase_ = Phase::WaitingForLevel;
  std::vector<LevelResult> results_;
  std::optional<LevelResult> pending_;
  double startTime_ = 0;
  double endTime_ = 0;
  double phaseSince_ = 0;  // unscaled time the phase began
  std::int64_t startFrame_ = 0;
  std::int64_t level_ = 0;
  std::int64_t coinsBefore_ = 0;
  bool revived_ = false;
  double revivedAt_ = 0;  // game time of the revive of the current run
  std::vector<ReviveOutcome> revives_;
  bool failed_ = false;
  MetaWatcher meta_;
};

}  // namespace bot
}  // namespace game
