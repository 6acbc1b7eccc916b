#include "host/bot/lane_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

void LanePlanner::Score(TrackMap& map, int section, const PlanInput& in) {
  const float step = std::max(in.speed * kSlice, 0.05f);
  const float end = in.distance + step * static_cast<float>(slices_);
  const int last = map.SectionAt(end, section);
  // The wealth the next threshold zones still ask for, however far ahead: every gain
  // counts more, and every loss hurts more, until the runner has it.
  float thresholdNeed = 0;
  float nextThreshold = 0;
  const int thresholdsLast = map.SectionAt(in.distance + kThresholdLookAhead, section);
  map.ForEach(section, thresholdsLast, [&](const Prospect& p) {
    if (p.kind == ProspectKind::Carpet && p.value < 0 && p.d1 >= in.distance &&
        p.x0 - kBodyRadius <= in.left && p.x1 + kBodyRadius >= in.right) {
      // A loss carpet across the whole track cannot be avoided: the runner needs more
      // than it drains (it crosses it at its speed).
      const float drain = in.zoneRate * (p.d1 - std::max(p.d0, in.distance)) / in.speed;
      nextThreshold = std::max(nextThreshold, drain + 2);
      if (drain + 2 > static_cast<float>(in.wealth))
        thresholdNeed = std::max(thresholdNeed, drain + 2 - static_cast<float>(in.wealth));
      return;
    }
    if (p.kind != ProspectKind::Threshold || p.d0 < in.distance)
      return;
    const auto* zone = static_cast<const ThresholdRichZone*>(p.source.Get());
    if (zone == nullptr || zone->isUse())
      return;
    nextThreshold = std::max(nextThreshold, p.value);
    if (p.value > static_cast<float>(in.wealth))
      thresholdNeed = std::max(thresholdNeed, p.value - static_cast<float>(in.wealth));
  });
  auto sliceOf = [&](float d) { return static_cast<int>(std::floor((d - in.distance) / step)); };
  auto cell = [&](int s, int l) -> std::size_t {
    return static_cast<std::size_t>(s) * static_cast<std::size_t>(lanes_) +
           static_cast<std::size_t>(l);
  };
  map.UpdateMoving(section, last, in.now);
  map.ForEach(section, last, [&](const Prospect& p) {
    if (p.source.Get() == nullptr)
      return;
    // A moving thing is followed along its motion: where it will be when the runner is.
    const float slack = p.moving ? 8.0f : 1.0f;
    if (p.d1 < in.distance - slack || p.d0 > end + slack)
      return;
    switch (p.kind) {
      case ProspectKind::Pickup: {
        const auto* item = static_cast<const PickUpItem*>(p.source.Get());
        if (item == nullptr || item->isUse())
          return;
        const float worth = Worth(p.value, p.finish, in, thresholdNeed, nextThreshold);
        // A good item is taken by passing through its middle; a harmful one must be missed
        // all along its depth (widened by the runner's body), or it is touched.
        const bool harmful = worth < 0;
        const float reach = harmful ? kBodyRadius + kMargin : kBodyRadius - kMargin;
        const float depth = harmful ? (p.d1 - p.d0) / 2 + kBodyRadius : 0.05f;
        const float middle = (p.d0 + p.d1) / 2;
        for (int s = 0; s < slices_; ++s) {
          // The item at the slice's time, the runner over the slice's distance.
          const float t = (static_cast<float>(s) + 0.5f) * kSlice;
          const float at = middle + p.vd * t;
          const float shift = p.vx * t;
          const float from = in.distance + step * static_cast<float>(s);
          if (at + depth < from || at - depth > from + step)
            continue;
          for (int l = 0; l < lanes_; ++l) {
            const float x = LaneX(l);
            if (x >= p.x0 + shift - reach && x <= p.x1 + shift + reach)
              reward_[cell(s, l)] += worth;
          }
          if (!harmful)
            break;  // taken once
        }
        break;
      }
      case ProspectKind::Carpet:
      case ProspectKind::SlotMachine: {
        if (p.kind == ProspectKind::SlotMachine) {
          const auto* machine = static_cast<const SlotMachine*>(p.source.Get());
          if (machine == nullptr || machine->isUse())
            return;
        }
        const int s0 = std::max(sliceOf(p.d0), 0);
        const int s1 = std::min(sliceOf(p.d1), slices_ - 1);
        float worth = 0;
        if (p.kind == ProspectKind::Carpet) {
          // Per slice on the carpet: its drift over the slice, with the loss side feared
          // more (it can empty the wealth).
          const float drift = p.value * in.zoneRate * kSlice;
          worth = drift > 0 ? Worth(drift, false, in, thresholdNeed, nextThreshold)
                            : drift * 2 - (static_cast<float>(in.wealth) + drift <= 0 ? 1000 : 0);
        } else {
          // A gamble: its expected gain, unless the loss it may bring is one the runner
          // cannot afford.
          const auto* machine = static_cast<const SlotMachine*>(p.source.Get());
          const float worst = -std::trunc(machine->minMaxLoose.y);
          worth = !in.bold && Worth(worst, false, in, thresholdNeed, nextThreshold) < -100
                      ? -200
                      : Worth(std::round(p.value), false, in, thresholdNeed, nextThreshold) - 1;
        }
        for (int s = s0; s <= s1; ++s) {
          for (int l = 0; l < lanes_; ++l) {
            const float x = LaneX(l);
            if (x >= p.x0 - kBodyRadius && x <= p.x1 + kBodyRadius)
              reward_[cell(s, l)] +=
                  worth /
                  (p.kind == ProspectKind::SlotMachine ? static_cast<float>(s1 - s0 + 1) : 1.0f);
          }
        }
        break;
      }
      case ProspectKind::Block: {
        for (int s = 0; s < slices_; ++s) {
          const float t = (static_cast<float>(s) + 0.5f) * kSlice;
          const float from = in.distance + step * static_cast<float>(s);
          if (p.d1 + p.vd * t + kBodyRadius < from || p.d0 + p.vd * t - kBodyRadius > from + step)
            continue;
          const float shift = p.vx * t;
          for (int l = 0; l < lanes_; ++l) {
            const float x = LaneX(l);
            if (x > p.x0 + shift - kBodyRadius && x < p.x1 + shift + kBodyRadius)
              blocked_[cell(s, l)] = 1;
          }
        }
        break;
      }
      case ProspectKind::Threshold:
      case ProspectKind::Finish:
        break;
    }
  });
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
  const int lo = Lane(in.left);
  const int hi = Lane(in.right);
  auto cell = [&](int s, int l) {
    return static_cast<std::size_t>(s) * static_cast<std::size_t>(lanes_) +
           static_cast<std::size_t>(l);
  };
  // Lanes per slice the runner can move (its lateral speed, kept a little below the limit).
  const int reach = std::max(1, static_cast<int>(10.0f * kSlice / kLane));
  for (int s = slices_ - 1; s >= 0; --s) {
    for (int l = 0; l < lanes_; ++l) {
      const std::size_t c = cell(s, l);
      if (blocked_[c] != 0 || l < lo || l > hi) {
        value_[c] = kBlocked;
        continue;
      }
      float best = 0;
      int bestLane = l;
      if (s + 1 < slices_) {
        best = -std::numeric_limits<float>::infinity();
        for (int m = std::max(0, l - reach); m <= std::min(lanes_ - 1, l + reach); ++m) {
          const float v = value_[cell(s + 1, m)] - kMoveCost * static_cast<float>(std::abs(m - l));
          if (v > best) {
            best = v;
            bestLane = m;
          }
        }
      }
      value_[c] = reward_[c] + best - kCentrePull * std::abs(LaneX(l));
      next_[c] = bestLane;
    }
  }
  // From the runner's lane, the best reachable first move, then the path.
  const int start = Lane(in.x);
  int lane = start;
  float best = -std::numeric_limits<float>::infinity();
  for (int m = std::max(0, start - reach); m <= std::min(lanes_ - 1, start + reach); ++m) {
    const float v = value_[cell(0, m)];
    if (v > best + 1e-4f ||
        (std::abs(v - best) <= 1e-4f && std::abs(m - start) < std::abs(lane - start))) {
      best = v;
      lane = m;
    }
  }
  path_.clear();
  for (int s = 0; s < slices_ && lane >= 0; ++s) {
    path_.push_back(LaneX(lane));
    lane = next_[cell(s, lane)];
  }
  // Aim where the path is one slice ahead: the lateral smoothing follows within a slice, and
  // aiming further would cut corners into what the path steers around.
  const std::size_t lead = std::min<std::size_t>(1, path_.size() - 1);
  return path_.empty() ? in.x : path_[lead];
}

}  // namespace game::bot
