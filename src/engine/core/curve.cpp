/*
 * Evaluates and edits curves made of keyframes. Evaluate finds its segment by binary search, so it
 * depends on keys being in time order. The key-editing methods preserve that order, while the
 * constructor, which the factories also use, and loading establish it by sorting.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
  OnAfterDeserialize();
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty())
    return 0.0f;
  const Keyframe& first = keys.front();
  const Keyframe& last = keys.back();
  if (!(t > first.time))
    return first.value;  // also NaN
  if (t >= last.time)
    return last.value;

  // First key strictly after t; it exists and is not the first one.
  const auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                      [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  // With sorted keys, k0.time <= t < k1.time makes dt positive. The guard covers keys left out of
  // order by direct edits, before dt is used as a divisor.
  if (!(dt > 0.0f))
    return k1.value;

  // Slopes are per unit of time, but the basis below runs over s from 0 to 1, hence the scaling by
  // dt. An infinite slope stays infinite and selects the stepped case.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  if (!std::isfinite(m0) || !std::isfinite(m1))
    return k0.value;  // stepped segment

  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // For EaseInOut(0, 0, 2, 10) at t = 0.5, s is 0.25 and h01 is 0.15625, so the result is 1.5625.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierTime);
  if (at != keys.end() && at->time == key.time)
    return -1;
  const auto inserted = keys.insert(at, key);
  return static_cast<int>(inserted - keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  return AddKey(Keyframe{time, value});
}

int AnimationCurve::MoveKey(std::size_t index, const Keyframe& key) {
  if (index >= keys.size())
    return -1;
  // Copied before the erase, because `key` may refer to an element of `keys`.
  Keyframe moved = key;
  const bool taken = std::any_of(keys.begin(), keys.end(), [&](const Keyframe& k) {
    return &k != &keys[index] && k.time == key.time;
  });
  if (taken)
    moved.time = keys[index].time;
  // Erasing before the search makes the returned index fit the final list: with keys at 0, 1 and
  // 2, moving index 0 to time 1.5 returns 1.
  keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
  const auto at = std::upper_bound(keys.begin(), keys.end(), moved, EarlierTime);
  const auto inserted = keys.insert(at, moved);
  return static_cast<int>(inserted - keys.begin());
}

bool AnimationCurve::RemoveKey(std::size_t index) {
  if (index >= keys.size())
    return false;
  keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1)
    return AnimationCurve({Keyframe{t0, v0}});
  const float slope = (v1 - v0) / (t1 - t0);
  // Equal slopes on the facing tangents reduce the cubic to a straight line. The outer tangents
  // can stay 0, since Evaluate clamps outside the two keys.
  return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1)
    return AnimationCurve({Keyframe{t0, v0}});
  return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  if (t0 == t1)
    return AnimationCurve({Keyframe{t0, value}});
  return AnimationCurve({Keyframe{t0, value}, Keyframe{t1, value}});
}

// Keys with equal times are kept, in their stored order.
void AnimationCurve::OnAfterDeserialize() {
  std::stable_sort(keys.begin(), keys.end(), EarlierTime);
}

}  // namespace engine
