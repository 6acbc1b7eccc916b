#pragma once
// AutoplaySession: plays levels one after the other with the steering bot, driving the
// application controller as the screens would: it starts each run once the level is
// ready (Go), lets the bot steer, banks the score as coins after a win, and quits to the
// next warm-up (the next level after a win, the same one after a loss). A run that lasts
// longer than `timeoutSeconds` of game time counts as a timeout.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "game/runner/bot/steering_bot.h"

namespace engine {
class Engine;
}

namespace game {

class AppController;
class CoreController;

namespace bot {

struct LevelResult {
  std::int64_t level = 0;   // the 0-based level index played
  std::string result;       // "won", "lost" or "timeout"
  std::int64_t score = 0;   // the run's score (after the multiplier on a win)
  int multiplier = 0;       // the finish gate's multiplier (0 when not won)
  std::int64_t coins = 0;   // the player's coins after the run
  double seconds = 0;       // game time of the run
  std::int64_t frames = 0;  // frames of the run
};

class AutoplaySession {
 public:
  AutoplaySession(engine::Engine& engine, int levels, BotOptions options);

  // Before each frame: starts, steers and ends runs. False once every level has been
  // played, or when the scene has no application controller (after an error log).
  bool BeforeFrame();

  [[nodiscard]] const std::vector<LevelResult>& results() const { return results_; }
  [[nodiscard]] int won() const;
  [[nodiscard]] int lost() const;
  [[nodiscard]] std::int64_t coins() const;

  std::function<void(const LevelResult&)> onLevel;
  double timeoutSeconds = 300;
  // Game seconds the end of a run stays on screen before the next warm-up (for watching
  // the bot in the window; 0 goes on at once).
  double endPauseSeconds = 0;

 private:
  enum class Phase { WaitingForLevel, Running, Quitting };
  bool Find();
  void Finish(const std::string& result);
  // The runs in a row that have just been lost on `level`.
  [[nodiscard]] int RetriesOf(std::int64_t level) const;

  engine::Engine& engine_;
  int levels_;
  SteeringBot bot_;
  engine::Ref<AppController> app_;
  engine::Ref<CoreController> core_;
  Phase phase_ = Phase::WaitingForLevel;
  std::vector<LevelResult> results_;
  double startTime_ = 0;
  double endTime_ = 0;
  std::int64_t startFrame_ = 0;
  std::int64_t level_ = 0;
  bool failed_ = false;
};

}  // namespace bot
}  // namespace game
