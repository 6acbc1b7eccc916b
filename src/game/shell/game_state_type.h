#pragma once
// A run state: enter / update / leave callbacks, and who receives touch input while it is
// current.

#include <functional>

#include "toolkit/finite_state_machine.h"

namespace game {

class IInputsListener;

class GameStateType : public toolkit::StateBase<GameStateType> {
 public:
  // May be empty: nobody listens in this state.
  std::function<IInputsListener*()> getInputsListenerFunc;
};

}  // namespace game
