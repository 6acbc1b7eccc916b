#pragma once
// PoppingNumberBurst: one popping number of the in-run screen (gains or losses). Changes
// that follow each other within the reuse delay add up into the number on screen; a
// change after a pause starts a fresh number and leaves the last one with its total.
// Totals of 1 or less show nothing. Losses are summed signed and shown as a magnitude.

#include "engine/scene/ref.h"
#include "toolkit/widgets/ui_incrementable_counter.h"

namespace engine {
class Transform;
}

namespace game {

class PoppingNumberBurst {
 public:
  // Adds `change` at game time `now` (seconds). A new number is a copy of `prefab` below
  // `parent`, taken from the object pool, at the template's own position.
  void Add(float change, float now, float reuseDelay, toolkit::UIIncrementableCounter* prefab,
           engine::Transform* parent);
  // Destroys the current number at once; the running sum and its time stay.
  void DestroyNumber();

  [[nodiscard]] float sum() const { return sum_; }
  // Game time of the last change added.
  [[nodiscard]] float lastChangeTime() const { return lastChangeTime_; }
  [[nodiscard]] toolkit::UIIncrementableCounter* number() const { return number_.Get(); }

 private:
  void TakeNewNumber(toolkit::UIIncrementableCounter* prefab, engine::Transform* parent);

  engine::Ref<toolkit::UIIncrementableCounter> number_;
  float sum_ = 0;
  float lastChangeTime_ = 0;
};

}  // namespace game
