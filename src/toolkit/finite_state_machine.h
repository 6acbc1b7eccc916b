#pragma once
// A minimal state machine: states with enter, per-frame and leave callbacks and an
// optional timed transition, timed on the game clock.

#include <functional>

#include "engine/core/time.h"

namespace toolkit {

template <class T>
class StateBase {
 public:
  // Seconds of game clock after which the machine moves on to NextState (when set).
  float MaxDuration = 0;
  StateBase<T>* NextState = nullptr;
  std::function<void()> startAction;
  std::function<void()> updateAction;
  std::function<void()> leaveAction;

  virtual ~StateBase() = default;
  void Enter() {
    if (startAction)
      startAction();
  }
  void Update() {
    if (updateAction)
      updateAction();
  }
  void Leave() {
    if (leaveAction)
      leaveAction();
  }
  void SetAutoTransition(StateBase<T>* nextState, float duration) {
    NextState = nextState;
    MaxDuration = duration;
  }
};

template <class StateType>
class FiniteStateMachine {
 public:
  explicit FiniteStateMachine(const engine::Time& time) : time_(&time) {}

  [[nodiscard]] StateType* CurrentState() const { return current_; }

  // An empty state is ignored. Setting the current state again leaves and re-enters it.
  void SetState(StateType* state) {
    if (state == nullptr)
      return;
    if (current_ != nullptr)
      current_->Leave();
    currentStateStartTime_ = time_->time();
    current_ = state;
    state->Enter();
  }

  // The per-frame step: the current state's update, then its timed transition.
  void Update() {
    if (current_ != nullptr)
      current_->Update();
    StateType* now = current_;
    if (now != nullptr && now->NextState != nullptr &&
        GetCurrentStateDuration() >= now->MaxDuration) {
      SetState(static_cast<StateType*>(now->NextState));
    }
  }

  [[nodiscard]] float GetCurrentStateDuration() const {
    return time_->time() - currentStateStartTime_;
  }

 private:
  const engine::Time* time_;
  StateType* current_ = nullptr;
  float currentStateStartTime_ = 0;
};

}  // namespace toolkit
