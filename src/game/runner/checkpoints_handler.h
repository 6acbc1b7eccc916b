#pragma once
// CheckpointsHandler: on the runner. A checkpoint spot met for the first time (on the
// collider or its parents) becomes lastCheckpoint, is passed (its marker shows it), plays
// passCheckpoint, vibrates (MEDIUM), counts as one more game played for the publishing
// service and raises onCheckpoints. The revive puts the runner back at lastCheckpoint.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/checkpoints.h"
#include "toolkit/audio/sfx.h"

namespace game {

class CheckpointsHandler final : public engine::Component {
 public:
  engine::Event<Checkpoints*> onCheckpoints;
  toolkit::SFX passCheckpoint;

  // The last spot passed in this run; null before the first.
  [[nodiscard]] Checkpoints* lastCheckpoint() const { return lastCheckpoint_.Get(); }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<Checkpoints> lastCheckpoint_;
  bool warnedNoPublisher_ = false;
};

}  // namespace game
