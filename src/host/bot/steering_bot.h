#pragma once
// SteeringBot: plays a started run as a player would, with a finger on the screen. Before
// each frame it locates the runner on the level's track map, plans the best reachable
// lateral path over the next seconds (pickups, gates, carpets, slot machines, thresholds,
// walls and blocks; see LanePlanner) and drags toward it. `skill` (0..1) adds what a
// person has: a reaction delay of up to 0.4 s, aim noise of up to 0.9 units and a shorter
// look ahead. The noise comes from its own seeded generator, so a run repeats.

#include <cstdint>
#include <deque>

#include "host/bot/finger.h"
#include "host/bot/lane_planner.h"
#include "host/bot/track_map.h"
#include "toolkit/seeded_random.h"

namespace engine {
class Engine;
}

namespace game {

class CoreController;

namespace bot {

struct BotOptions {
  float skill = 1;  // 0..1
  std::int32_t seed = 1;
};

class SteeringBot {
 public:
  explicit SteeringBot(BotOptions options);

  // This frame's touch for the run of `core` (which must have a character).
  void Steer(engine::Engine& engine, CoreController& core);
  // The run is over: the finger lifts; the plan is forgotten.
  void EndRun(engine::Engine& engine);
  // How many times in a row the coming level has been lost: from the first retry on the bot
  // takes gambles, and it aims with a little noise so that a replay is not a copy.
  void SetRetries(int retries) { retries_ = retries; }
  [[nodiscard]] const BotOptions& options() const { return options_; }
  // How far along the level's track (0..1) the runner was when last steered.
  [[nodiscard]] float progress() const { return progress_; }
  // The name of the track section the runner was in when last steered.
  [[nodiscard]] std::string section() const { return map_.SectionName(section_); }
  [[nodiscard]] const LanePlanner& planner() const { return planner_; }

 private:
  [[nodiscard]] int DelayFrames() const;
  [[nodiscard]] float NoiseSigma() const;
  // A standard normal draw.
  float Gaussian();

  BotOptions options_;
  TrackMap map_;
  LanePlanner planner_;
  Finger finger_;
  toolkit::SeededRandom random_;
  std::deque<float> wishes_;  // planned targets, oldest first (the reaction delay)
  float noise_ = 0;
  int noiseFrames_ = 0;
  int planFrames_ = 0;
  float planned_ = 0;
  int retries_ = 0;
  float progress_ = 0;
  int section_ = -1;
};

}  // namespace bot
}  // namespace game
