/*
 * Keeps the animators of an engine in creation order and evaluates the active ones once per frame.
 * An animator's back pointer is set and cleared together with its place in the lists, so neither
 * side outlives the other unnoticed. During the walk the main list keeps its size: newcomers wait
 * in a second list and leavers only blank their slot.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_) {
    if (a != nullptr)
      a->system_ = nullptr;
  }
  for (Animator* a : joining_)
    a->system_ = nullptr;
}

void AnimationSystem::Register(Animator& animator) {
  if (animator.system_ == this)
    return;
  animator.system_ = this;
  if (updating_) {
    joining_.push_back(&animator);
  } else {
    Insert(animator);
  }
}

void AnimationSystem::Insert(Animator& animator) {
  // An animator may register late, so it is placed by order: 3 joining 1, 2 and 5 goes before 5.
  const auto at = std::upper_bound(animators_.begin(), animators_.end(), &animator,
                                   [](const Animator* a, const Animator* b) {
                                     return b != nullptr && a->creationOrder_ < b->creationOrder_;
                                   });
  animators_.insert(at, &animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  if (animator.system_ != this)
    return;
  animator.system_ = nullptr;
  std::erase(joining_, &animator);
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end())
    return;
  if (updating_) {
    *it = nullptr;  // removed after the walk
  } else {
    animators_.erase(it);
  }
}

std::size_t AnimationSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(),
                                                [](const Animator* a) { return a != nullptr; })) +
         joining_.size();
}

void AnimationSystem::AfterLateUpdate(Engine& /*engine*/) {
  const Time& time = engine_.time();
  const float scaled = time.deltaTime();
  const float unscaled = time.unscaledDeltaTime();
  updating_ = true;
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (a == nullptr || !a->isActiveAndEnabled())
      continue;
    a->Evaluate(a->updateMode == AnimatorUpdateMode::Unscaled ? unscaled : scaled);
  }
  updating_ = false;
  // Blank slots go before the inserts, because the binary search in Insert needs an unbroken
  // order. Newcomers get their first evaluation next frame.
  std::erase(animators_, nullptr);
  for (Animator* a : joining_)
    Insert(*a);
  joining_.clear();
}

}  // namespace engine
