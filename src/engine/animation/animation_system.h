#pragma once
// The animators inside the frame order: after the late updates (AfterLateUpdate), every
// active and enabled animator is updated once, in creation order, by its own clock (the
// game delta, or the unscaled delta for unscaled animators).
//
// The game adds one per engine (engine.AddSystem) before content is instantiated;
// animators created before it exists join it when they are next enabled.

#include <cstddef>
#include <vector>

#include "engine/engine.h"

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;
  ~AnimationSystem() override;

  void AfterLateUpdate(Engine& engine) override;

  // For animators.
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  [[nodiscard]] std::size_t animatorCount() const;

 private:
  void Insert(Animator& animator);

  Engine& engine_;
  std::vector<Animator*> animators_;  // creation order; null slots are removed animators
  std::vector<Animator*> joining_;    // registered while updating
  bool updating_ = false;
};

}  // namespace engine
