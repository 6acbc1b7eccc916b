#pragma once
// Animation curves: keyframes joined by cubic Hermite segments.

#include <cstddef>
#include <vector>

#include "engine/content/reflect.h"

namespace engine {

// One key. Tangents are slopes (dy/dt); inTangent shapes the segment arriving at the key,
// outTangent the segment leaving it. An infinite tangent makes its segment stepped (it
// holds the left key's value).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  void reflect(Visitor& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
  }
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// Keys are kept in increasing time order (AddKey / MoveKey keep the order; direct edits of
// `keys` should keep it too, and a curve read through reflection is re-sorted).
// Evaluation is clamped: before the first key the first value, after the last key the last
// value; a single key is a constant; no keys evaluate to 0. Copies own their keys.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keyframes);

  [[nodiscard]] float Evaluate(float t) const;

  // Inserts in time order and returns the new key's index, or -1 (and changes nothing)
  // when a key already exists at exactly that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);
  // Replaces key `index` by `key` and returns its index after re-sorting. When another key
  // already sits at key.time, the old key's time is kept (dragging a key onto another one
  // does not merge them). Returns -1 for an index out of range.
  int MoveKey(std::size_t index, const Keyframe& key);
  // Returns false for an index out of range.
  bool RemoveKey(std::size_t index);

  [[nodiscard]] std::size_t length() const { return keys.size(); }
  [[nodiscard]] bool empty() const { return keys.empty(); }
  // Index access; the index must be in range.
  [[nodiscard]] const Keyframe& operator[](std::size_t index) const { return keys[index]; }
  [[nodiscard]] Keyframe& operator[](std::size_t index) { return keys[index]; }

  // A straight line from (t0, v0) to (t1, v1) (a constant v0 when t0 == t1).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Smooth start and end (zero tangents) from (t0, v0) to (t1, v1).
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // `value` from t0 to t1.
  [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float value);

  void reflect(Visitor& v) { v("keys", keys); }
  // Stored keys may come in any order; restore the time order after reading.
  void OnAfterDeserialize();

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

  std::vector<Keyframe> keys;
};

}  // namespace engine
