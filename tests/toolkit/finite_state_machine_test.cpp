/*
 * Runs a state machine on the engine's clock and checks the exact order of its callbacks. Each
 * callback appends a line to one shared list, which is cleared between the manual switches and the
 * timed part. In the timed part every engine frame is followed by one machine update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "toolkit/finite_state_machine.h"

namespace {

// The state type passes itself to its base, so the base can deal in State pointers such as the
// transition target below.
struct State : toolkit::StateBase<State> {};

TEST(FiniteStateMachine, EntersLeavesReentersAndFollowsTimedTransitions) {
  engine::Engine engine;
  toolkit::FiniteStateMachine<State> machine(engine.time());
  std::vector<std::string> calls;
  State a;
  State b;
  a.startAction = [&] { calls.push_back("enter a"); };
  a.leaveAction = [&] { calls.push_back("leave a"); };
  a.updateAction = [&] { calls.push_back("update a"); };
  b.startAction = [&] { calls.push_back("enter b"); };
  a.SetAutoTransition(&b, 0.04f);  // passed at the third frame (0.05 s)

  machine.SetState(nullptr);  // ignored
  EXPECT_EQ(machine.CurrentState(), nullptr);
  machine.SetState(&a);
  machine.SetState(&a);  // the current state again: left and entered again
  EXPECT_EQ(calls, (std::vector<std::string>{"enter a", "leave a", "enter a"}));
  calls.clear();
  // Two frames reach about 0.033 s and the third 0.05 s, which passes 0.04. The limit of 4 ends
  // the loop if the transition fails to come.
  for (int i = 0; i < 4 && machine.CurrentState() == &a; ++i) {
    engine.RunFrame();
    machine.Update();
  }
  EXPECT_EQ(machine.CurrentState(), &b);
  // On the third frame a is still updated before it is left, all within one Update call.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"update a", "update a", "update a", "leave a", "enter b"}));
  // The new state starts from zero; the 0.01 s by which a overran its delay is not carried over.
  EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 0);
}

}  // namespace
