#pragma once
// Checkpoints: a spot in a section where a lost run can resume. Under "Checkpoints" the
// spot shows the progression's marker (ProgressionDef.Checkpoints, copied below it when
// the spot first becomes active); the runner's CheckpointsHandler passes it once.

#include "engine/animation/animator.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"

namespace game {

class Checkpoints final : public CoreBehaviour {
 public:
  [[nodiscard]] bool isPass() const { return isPass_; }
  // The marker's animator (null without a marker or when it has none).
  [[nodiscard]] engine::Animator* anim() const { return anim_.Get(); }
  [[nodiscard]] engine::SceneObject* marker() const { return marker_.Get(); }

  // Marks the spot passed and sets the marker's animator bool "Pass".
  void PassCheckpoint();

 protected:
  void OnFirstActive() override;

 private:
  bool isPass_ = false;
  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::SceneObject> marker_;
};

}  // namespace game
