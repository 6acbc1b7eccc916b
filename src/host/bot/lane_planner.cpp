#include "host/bot/lane_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "game/runner/ai_base.h"
#include "game/runner/chest_room_key.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/slot_machine.h"
#include "game/runner/threshold_rich_zone.h"

namespace game::bot {

namespace {
constexpr float kBlocked = -1e9f;
// A small cost per lane changed, so that among equal paths the straightest wins.
constexpr float kMoveCost = 0.02f;
// A slight pull toward the centre line, where most of the track is reachable.
constexpr float kCentrePull = 0.01f;
}  // namespace

int LanePlanner::Lane(float x) const {
  return std::clamp(static_cast<int>(std::lround((x + kHalfWidth) / kLane)), 0, lanes_ - 1);
}

float LanePlanner::LaneX(int lane) const {
  return -kHalfWidth + static_cast<float>(lane) * kLane;
}

std::size_t LanePlanner::Cell(int slice, int lane) const {
  return static_cast<std::size_t>(slice) * static_cast<std::size_t>(lanes_) +
         static_cast<std::size_t>(lane);
}

template <class Inside>
std::pair<int, int> LanePlanner::LanesWhere(float from, Inside inside) const {
  // LaneX grows with the lane and `inside` holds on one run of lanes: start a lane short
  // of the guess and walk, asking `inside` itself at both ends, so rounding in the guess
  // changes nothing.
  int first = std::clamp(static_cast<int>(std::floor((from + kHalfWidth) / kLane)) - 1, 0, lanes_);
  while (first > 0 && inside(LaneX(first - 1)))
    --first;
  while (first < lanes_ && !inside(LaneX(first)))
    ++first;
  int end = first;
  while (end < lanes_ && inside(LaneX(end)))
    ++end;
  return {first, end};
}

int LanePlanner::SliceOf(float distance, const Scoring& s) {
  return static_cast<int>(std::floor((distance - s.in.distance) / s.step));
}

float LanePlanner::Worth(float v, bool finish, const PlanInput& in, float thresholdNeed,
                         float nextThreshold) {
  const float w = static_cast<float>(in.wealth);
  if (v > 0) {
    // Gains above the cap count only at the finish.
    const float room = finish ? v : std::min(v, static_cast<float>(in.maxWealth) - w);
    const float gain = std::max(room, 0.0f) + 0.05f * v;
    return thresholdNeed > 0 ? gain * 3 : gain;
  }
  if (v < 0) {
    // A loss that empties the wealth may end the run, and so does one that leaves the
    // runner short of a threshold ahead.
    if (w + v <= 0 && (in.dangerArmed || w + v < 0 || w <= 0))
      return -1000;
    if (w + v < nextThreshold)
      return -500;
    return v * (thresholdNeed > 0 ? 4.0f : 2.0f) - 1;
  }
  return 0;
}

// What the thresholds ahead ask the runner to hold: a threshold zone not yet passed, or a
// loss carpet across the whole track, which cannot be avoided (the runner crosses it at its
// speed and needs more than it drains).
std::optional<float> LanePlanner::Asked(const Prospect& p, const PlanInput& in) {
  if (p.kind == ProspectKind::Carpet && p.value < 0 && p.d1 >= in.distance &&
      p.x0 - kBodyRadius <= in.left && p.x1 + kBodyRadius >= in.right) {
    const float drain = in.zoneRate * (p.d1 - std::max(p.d0, in.distance)) / in.speed;
    return drain + 2;
  }
  if (p.kind != ProspectKind::Threshold || p.d0 < in.distance)
    return std::nullopt;
  const auto* zone = static_cast<const ThresholdRichZone*>(p.source.Get());
  if (zone == nullptr || zone->isUse())
    return std::nullopt;
  return p.value;
}

// The wealth the next threshold zones still ask for, however far ahead: every gain counts
// more, and every loss hurts more, until the runner has it.
void LanePlanner::MeasureThresholds(const TrackMap& map, int section, Scoring& s) {
  const PlanInput& in = s.in;
  const float wealth = static_cast<float>(in.wealth);
  const int last = map.SectionAt(in.distance + kThresholdLookAhead, section);
  map.ForEach(section, last, [&](const Prospect& p) {
    const std::optional<float> asked = Asked(p, in);
    if (!asked)
      return;
    s.nextThreshold = std::max(s.nextThreshold, *asked);
    if (*asked > wealth)
      s.thresholdNeed = std::max(s.thresholdNeed, *asked - wealth);
  });
}

void LanePlanner::Score(TrackMap& map, int section, const PlanInput& in) {
  Scoring s{in, std::max(in.speed * kSlice, 0.05f)};
  s.end = in.distance + s.step * static_cast<float>(slices_);
  const int last = map.SectionAt(s.end, section);
  MeasureThresholds(map, section, s);
  map.UpdateMoving(section, last, in.now);
  map.ForEach(section, last, [&](const Prospect& p) { ScoreProspect(p, s); });
}

void LanePlanner::ScoreProspect(const Prospect& p, const Scoring& s) {
  if (p.source.Get() == nullptr)
    return;
  // A moving thing is followed along its motion: where it will be when the runner is.
  const float slack = p.moving ? 8.0f : 1.0f;
  if (p.d1 < s.in.distance - slack || p.d0 > s.end + slack)
    return;
  switch (p.kind) {
    case ProspectKind::Pickup:
      ScorePickup(p, s);
      break;
    case ProspectKind::Carpet:
      ScoreCarpet(p, s);
      break;
    case ProspectKind::SlotMachine:
      ScoreSlotMachine(p, s);
      break;
    case ProspectKind::Block:
      ScoreBlock(p, s);
      break;
    case ProspectKind::Rival:
      ScoreRival(p, s);
      break;
    case ProspectKind::Key:
      ScoreKey(p, s);
      break;
    case ProspectKind::Threshold:
    case ProspectKind::Finish:
      break;
  }
}

void LanePlanner::ScoreKey(const Prospect& p, const Scoring& s) {
  // A key is worth a detour, as a player goes for it: the chest room is the prize.
  constexpr float kKeyWorth = 60;
  const auto* spot = static_cast<const ChestRoomKey*>(p.source.Get());
  if (spot != nullptr && !spot->used())
    ScoreContact(p, s, kKeyWorth);
}

void LanePlanner::ScorePickup(const Prospect& p, const Scoring& s) {
  const auto* item = static_cast<const PickUpItem*>(p.source.Get());
  if (item == nullptr || item->isUse())
    return;
  ScoreContact(p, s, Worth(p.value, p.finish, s.in, s.thresholdNeed, s.nextThreshold));
}

void LanePlanner::ScoreRival(const Prospect& p, const Scoring& s) {
  const auto* rival = static_cast<const AIBase*>(p.source.Get());
  if (rival == nullptr || !rival->isActive())
    return;
  const int change = rival->WealthChangeFor(s.in.wealth);
  if (change != 0)
    ScoreContact(p, s,
                 Worth(static_cast<float>(change), false, s.in, s.thresholdNeed, s.nextThreshold));
}

void LanePlanner::ScoreContact(const Prospect& p, const Scoring& s, float worth) {
  // A good item is taken by passing through its middle; a harmful one must be missed all
  // along its depth (widened by the runner's body), or it is touched.
  // A harmful one that moves is also missed wherever it gets to within a slice: a rival
  // walking across sweeps into a runner passing alongside it.
  const bool harmful = worth < 0;
  const float sweepX = harmful ? std::abs(p.vx) * kSlice : 0.0f;
  const float sweepD = harmful ? std::abs(p.vd) * kSlice : 0.0f;
  const float reach = harmful ? kBodyRadius + kMargin + sweepX : kBodyRadius - kMargin;
  const float depth = harmful ? (p.d1 - p.d0) / 2 + kBodyRadius + sweepD : 0.05f;
  const float middle = (p.d0 + p.d1) / 2;
  for (int slice = 0; slice < slices_; ++slice) {
    // The item at the slice's time, the runner over the slice's distance.
    const float t = (static_cast<float>(slice) + 0.5f) * kSlice;
    const float at = middle + p.vd * t;
    const float shift = p.vx * t;
    const float from = s.in.distance + s.step * static_cast<float>(slice);
    if (at + depth < from || at - depth > from + s.step)
      continue;
    const auto [first, end] = LanesWhere(p.x0 + shift - reach, [&](float x) {
      return x >= p.x0 + shift - reach && x <= p.x1 + shift + reach;
    });
    for (int l = first; l < end; ++l)
      reward_[Cell(slice, l)] += worth;
    if (!harmful)
      break;  // taken once
  }
}

void LanePlanner::ScoreCarpet(const Prospect& p, const Scoring& s) {
  // Per slice on the carpet: its drift over the slice, with the loss side feared more (it
  // can empty the wealth).
  const float drift = p.value * s.in.zoneRate * kSlice;
  const float worth = drift > 0
                          ? Worth(drift, false, s.in, s.thresholdNeed, s.nextThreshold)
                          : drift * 2 - (static_cast<float>(s.in.wealth) + drift <= 0 ? 1000 : 0);
  AddAlong(p, s, worth, false);
}

void LanePlanner::ScoreSlotMachine(const Prospect& p, const Scoring& s) {
  const auto* machine = static_cast<const SlotMachine*>(p.source.Get());
  if (machine == nullptr || machine->isUse())
    return;
  // A gamble: its expected gain, unless the loss it may bring is one the runner cannot
  // afford.
  const float worst = -std::trunc(machine->minMaxLoose.y);
  const float worth =
      !s.in.bold && Worth(worst, false, s.in, s.thresholdNeed, s.nextThreshold) < -100
          ? -200
          : Worth(std::round(p.value), false, s.in, s.thresholdNeed, s.nextThreshold) - 1;
  AddAlong(p, s, worth, true);
}

void LanePlanner::AddAlong(const Prospect& p, const Scoring& s, float worth, bool shared) {
  const int s0 = std::max(SliceOf(p.d0, s), 0);
  const int s1 = std::min(SliceOf(p.d1, s), slices_ - 1);
  const auto [first, end] = LanesWhere(p.x0 - kBodyRadius, [&](float x) {
    return x >= p.x0 - kBodyRadius && x <= p.x1 + kBodyRadius;
  });
  for (int slice = s0; slice <= s1; ++slice) {
    for (int l = first; l < end; ++l)
      reward_[Cell(slice, l)] += worth / (shared ? static_cast<float>(s1 - s0 + 1) : 1.0f);
  }
}

void LanePlanner::ScoreBlock(const Prospect& p, const Scoring& s) {
  for (int slice = 0; slice < slices_; ++slice) {
    const float t = (static_cast<float>(slice) + 0.5f) * kSlice;
    const float from = s.in.distance + s.step * static_cast<float>(slice);
    if (p.d1 + p.vd * t + kBodyRadius < from || p.d0 + p.vd * t - kBodyRadius > from + s.step)
      continue;
    const float shift = p.vx * t;
    const auto [first, end] = LanesWhere(p.x0 + shift - kBodyRadius, [&](float x) {
      return x > p.x0 + shift - kBodyRadius && x < p.x1 + shift + kBodyRadius;
    });
    for (int l = first; l < end; ++l)
      blocked_[Cell(slice, l)] = 1;
  }
}

float LanePlanner::Plan(TrackMap& map, int section, const PlanInput& in) {
  slices_ = std::max(2, static_cast<int>(std::ceil(in.horizon / kSlice)));
  lanes_ = static_cast<int>(std::lround(2 * kHalfWidth / kLane)) + 1;
  const std::size_t cells = static_cast<std::size_t>(slices_) * static_cast<std::size_t>(lanes_);
  reward_.assign(cells, 0.0f);
  blocked_.assign(cells, 0);
  value_.assign(cells, 0.0f);
  next_.assign(cells, -1);
  Score(map, section, in);
  // The sideways input never goes past its bounds: lanes outside are closed too.
  Solve(Lane(in.left), Lane(in.right));
  TracePath(FirstMove(Lane(in.x)));
  // Aim where the path is one slice ahead: the lateral smoothing follows within a slice, and
  // aiming further would cut corners into what the path steers around.
  const std::size_t lead = std::min<std::size_t>(1, path_.size() - 1);
  return path_.empty() ? in.x : path_[lead];
}

// From the last slice back: each open cell is worth its reward plus the best cell of the
// next slice within reach. The best is taken over the whole slice one lateral offset at a
// time, from the leftmost reachable lane on, so each cell meets the same candidates in the
// same order as a lane-by-lane search would (a tie keeps the leftmost).
void LanePlanner::Solve(int lo, int hi) {
  constexpr int kWindow = 2 * kReach + 1;
  std::array<float, kWindow> moveCost{};
  for (int d = -kReach; d <= kReach; ++d)
    moveCost[static_cast<std::size_t>(d + kReach)] = kMoveCost * static_cast<float>(std::abs(d));
  const auto lanes = static_cast<std::size_t>(lanes_);
  // The next slice's values with unreachable lanes on both sides, which never win.
  reachable_.assign(lanes + 2 * kReach, -std::numeric_limits<float>::infinity());
  best_.resize(lanes);
  bestLane_.resize(lanes);
  for (int s = slices_ - 1; s >= 0; --s) {
    if (s + 1 < slices_) {
      std::copy_n(value_.begin() + static_cast<std::ptrdiff_t>(Cell(s + 1, 0)), lanes,
                  reachable_.begin() + kReach);
      std::fill(best_.begin(), best_.end(), -std::numeric_limits<float>::infinity());
      for (std::size_t l = 0; l < lanes; ++l)
        bestLane_[l] = static_cast<int>(l);
      for (int d = -kReach; d <= kReach; ++d) {
        const float cost = moveCost[static_cast<std::size_t>(d + kReach)];
        const float* from = reachable_.data() + kReach + d;
        float* best = best_.data();
        int* bestLane = bestLane_.data();
        // Without branches, so the compiler runs it over several lanes at once.
        for (std::size_t l = 0; l < lanes; ++l) {
          const float v = from[l] - cost;
          const int better = v > best[l] ? 1 : 0;
          best[l] = std::max(best[l], v);  // keeps best[l] unless v is greater
          bestLane[l] += better * (static_cast<int>(l) + d - bestLane[l]);
        }
      }
    } else {
      std::fill(best_.begin(), best_.end(), 0.0f);
      for (std::size_t l = 0; l < lanes; ++l)
        bestLane_[l] = static_cast<int>(l);
    }
    for (int l = 0; l < lanes_; ++l) {
      const std::size_t c = Cell(s, l);
      if (blocked_[c] != 0 || l < lo || l > hi) {
        value_[c] = kBlocked;
        continue;
      }
      const auto at = static_cast<std::size_t>(l);
      value_[c] = reward_[c] + best_[at] - kCentrePull * std::abs(LaneX(l));
      next_[c] = bestLane_[at];
    }
  }
}

// From the runner's lane, the best reachable first move (the nearest among equals).
int LanePlanner::FirstMove(int start) const {
  int lane = start;
  float best = -std::numeric_limits<float>::infinity();
  for (int m = std::max(0, start - kReach); m <= std::min(lanes_ - 1, start + kReach); ++m) {
    const float v = value_[Cell(0, m)];
    if (v > best + 1e-4f ||
        (std::abs(v - best) <= 1e-4f && std::abs(m - start) < std::abs(lane - start))) {
      best = v;
      lane = m;
    }
  }
  return lane;
}

void LanePlanner::TracePath(int lane) {
  path_.clear();
  for (int s = 0; s < slices_ && lane >= 0; ++s) {
    path_.push_back(LaneX(lane));
    lane = next_[Cell(s, lane)];
  }
}

}  // namespace game::bot
