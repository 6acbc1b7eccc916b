#pragma once
// DelayedDestroy: releases its object to its pool (destroys it when it was not pooled)
// `delay` seconds after it was activated or handed out again, counted on the game clock
// or, with unscaledTime, on the unscaled clock (it then runs on while the game is paused
// at time scale 0).

#include "engine/scene/component.h"
#include "toolkit/pooled_object.h"

namespace toolkit {

class DelayedDestroy final : public engine::Component, public PooledObjectListener {
 public:
  float delay = 1;  // seconds
  bool unscaledTime = false;

  [[nodiscard]] float remainingDelay() const { return remainingDelay_; }

  // The pool hands the object out again: the delay starts afresh.
  void OnReset() override { remainingDelay_ = delay; }
  void OnRelease() override {}

  void Reflect(engine::Visitor& v) override;

 protected:
  // Every activation restarts the delay: pools hand copies out inactive and activate them
  // afterwards, so activation is where a reused copy begins its new life.
  void OnEnabled() override { remainingDelay_ = delay; }
  void OnUpdate() override;

 private:
  float remainingDelay_ = 0;
};

}  // namespace toolkit
