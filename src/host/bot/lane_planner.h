#pragma once
// LanePlanner: picks the lateral position to steer toward. The next seconds of running are
// cut into time slices and the track width into lanes; each (slice, lane) cell is worth
// the value the runner would collect there (pickups, carpets, slot machines) and is closed
// by walls and blocks. A dynamic programme over the reachable lateral moves finds the best
// path from the runner's lane; the bot steers toward where that path is a little ahead.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "host/bot/track_map.h"

namespace game::bot {

struct PlanInput {
  float distance = 0;    // the runner's distance along the track
  float x = 0;           // its lateral position
  float speed = 9;       // forward units per second
  float horizon = 2.5f;  // seconds looked ahead
  int wealth = 0;        // the wealth the runner is heading for (the target)
  int maxWealth = 100;
  bool dangerArmed = false;          // the next loss at zero ends the run
  float zoneRate = 125;              // wealth per second on a carpet
  float left = -3.5f, right = 3.5f;  // the steering bounds of the sideways input
  double now = 0;                    // game time (moving things are re-read)
  // Gambles (slot machines) are taken for their expected gain even when their worst draw
  // is not affordable, as a player does who has already failed the level.
  bool bold = false;
};

class LanePlanner {
 public:
  static constexpr float kSlice = 0.1f;  // seconds
  static constexpr float kLane = 0.25f;  // units
  static constexpr float kHalfWidth = 5.0f;
  static constexpr float kBodyRadius = 0.4f;  // the runner's trigger capsule
  // Kept inside a good item's reach, and outside a harmful one's.
  static constexpr float kMargin = 0.2f;
  // How far ahead threshold zones make the planner greedy (units).
  static constexpr float kThresholdLookAhead = 120;

  // The lateral position to steer toward, planning over `map` from section `section` on.
  float Plan(TrackMap& map, int section, const PlanInput& in);
  // The best path's lateral positions per slice (after Plan), for tests and debugging.
  [[nodiscard]] const std::vector<float>& path() const { return path_; }

 private:
  // Lanes per slice the runner can move (its lateral speed, kept a little below the limit).
  static constexpr int kReach = std::max(1, static_cast<int>(10.0f * kSlice / kLane));

  // What one scoring pass goes by: the runner, the distance a slice covers, the distance at
  // the horizon, and what the thresholds ahead ask (see Worth).
  struct Scoring {
    const PlanInput& in;
    float step = 0;
    float end = 0;
    float thresholdNeed = 0;
    float nextThreshold = 0;
  };

  [[nodiscard]] int Lane(float x) const;
  [[nodiscard]] float LaneX(int lane) const;
  [[nodiscard]] std::size_t Cell(int slice, int lane) const;
  // The lanes [first, end) whose LaneX satisfies `inside`, a test that holds on one run of
  // lanes beginning near `from` (it asks whether x lies in an interval that starts there).
  template <class Inside>
  [[nodiscard]] std::pair<int, int> LanesWhere(float from, Inside inside) const;
  // The slice in which the runner reaches `distance` (may lie outside the plan).
  [[nodiscard]] static int SliceOf(float distance, const Scoring& s);

  // Fills reward_ and blocked_ from the prospects ahead.
  void Score(TrackMap& map, int section, const PlanInput& in);
  static void MeasureThresholds(const TrackMap& map, int section, Scoring& s);
  [[nodiscard]] static std::optional<float> Asked(const Prospect& p, const PlanInput& in);
  void ScoreProspect(const Prospect& p, const Scoring& s);
  void ScorePickup(const Prospect& p, const Scoring& s);
  // A pickpocket is a loss once the runner is worth robbing, a photographer a gain once it
  // is worth a photo; below, touching one changes nothing.
  void ScoreRival(const Prospect& p, const Scoring& s);
  void ScoreKey(const Prospect& p, const Scoring& s);
  // Adds `worth` where the runner's body meets `p` (followed along its motion): once at its
  // middle for a gain, along all its depth for a loss.
  void ScoreContact(const Prospect& p, const Scoring& s, float worth);
  void ScoreCarpet(const Prospect& p, const Scoring& s);
  void ScoreSlotMachine(const Prospect& p, const Scoring& s);
  void ScoreBlock(const Prospect& p, const Scoring& s);
  // Adds `worth` to the cells the runner's body touches over every slice `p` spans (split
  // among them when `shared`).
  void AddAlong(const Prospect& p, const Scoring& s, float worth, bool shared);
  // The worth of changing the wealth by `v` (a pickup) for the runner of `in`, with
  // `thresholdNeed` the wealth it still lacks for the thresholds ahead and `nextThreshold`
  // the highest of them.
  [[nodiscard]] static float Worth(float v, bool finish, const PlanInput& in, float thresholdNeed,
                                   float nextThreshold);

  // The dynamic programme over the scored cells, lanes lo..hi open.
  void Solve(int lo, int hi);
  [[nodiscard]] int FirstMove(int start) const;
  void TracePath(int lane);

  int slices_ = 0;
  int lanes_ = 0;
  std::vector<float> reward_;  // slices_ × lanes_
  std::vector<char> blocked_;
  std::vector<float> value_;
  std::vector<int> next_;
  std::vector<float> path_;
  // Solve's scratch, kept between plans.
  std::vector<float> reachable_;
  std::vector<float> best_;
  std::vector<int> bestLane_;
};

}  // namespace game::bot
