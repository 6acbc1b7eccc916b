/*
 * Gathers quick changes into one pooled counter. Add decides whether the burst goes on or starts
 * over, adds to the sum, then updates the counter, taking one from the pool if none is held.
 */
#include "ui/popping_number_burst.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "toolkit/pools_manager.h"

namespace game {

void PoppingNumberBurst::TakeNewNumber(toolkit::UIIncrementableCounter* prefab,
                                       engine::Transform* parent) {
  if (prefab == nullptr)
    return;
  number_ = toolkit::PoolsManager::InstantiatePrefab(
      prefab, parent, prefab->transform().localPosition(), glm::quat(1, 0, 0, 0), false);
}

void PoppingNumberBurst::Add(float change, float now, float reuseDelay,
                             toolkit::UIIncrementableCounter* prefab, engine::Transform* parent) {
  float sum = sum_;
  // With a delay of 0.5, +2.4 at 10.0 and +1.5 at 10.3 make 3.9; +2 at 11.0 starts again from 2.
  if (now - lastChangeTime_ > reuseDelay) {
    // The previous burst is over: a shown number keeps its total, the next one is new.
    if (std::abs(sum) > 1)
      TakeNewNumber(prefab, parent);
    sum = 0;
  }
  sum_ = sum + change;
  if (std::abs(sum_) > 1) {
    if (!number_)
      TakeNewNumber(prefab, parent);
    if (toolkit::UIIncrementableCounter* shown = number_.Get()) {
      // Truncated towards zero before the sign goes: -3.9 shows 3.
      shown->SetTargetValue(std::abs(static_cast<std::int64_t>(std::trunc(sum_))));
      shown->object().SetActive(true);
    }
  }
  // Updated even when nothing is shown, so small changes also keep a burst going.
  lastChangeTime_ = now;
}

void PoppingNumberBurst::DestroyNumber() {
  if (toolkit::UIIncrementableCounter* shown = number_.Get())
    shown->engine().DestroyNow(&shown->object());
  number_ = nullptr;
}

}  // namespace game
