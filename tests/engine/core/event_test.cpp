/*
 * Exercises events through both ways of attaching a listener: callbacks added in code, and stored
 * calls that name an object, a component type and an operation. The first tests change the
 * listener list during a raise, throw from a listener, destroy an owner and let connections go out
 * of scope, then compare what ran. The last test registers a component's operations and checks
 * that a raise reaches them by name with the right argument.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "support/recorder.h"

namespace fs_test {
namespace {

TEST(Events, ListenersRunInOrderAndChangesDuringARaiseAreSafe) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  // The handles are declared before the first listener because it captures them by reference;
  // second is filled in before the raise that uses it.
  engine::Connection second;
  engine::Connection late;
  event.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    second.Disconnect();  // removed during the raise: not called any more
    late = event.Add([&](int) { calls.push_back("late"); });  // runs from the next raise
  });
  second = event.Add([&](int) { calls.push_back("second"); });
  event.Add([&](int) { calls.push_back("third"); });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
  calls.clear();
  // Removes the listener added in the first raise. The second raise adds another, which again does
  // not run within that raise.
  late.Disconnect();
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third"}));
}

TEST(Events, ListenerExceptionsAreLoggedAndDestroyedOwnersSkipped) {
  EngineFixture f;
  auto* owner = f.engine.CreateObject("owner")->AddComponent<Recorder>();
  engine::Event<> event;
  int calls = 0;
  event.Add(owner, [] { throw std::runtime_error("listener failed"); });
  event.Add(owner, [&] { ++calls; });
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Exception, "listener failed"), 1);
  // No frame runs between Destroy and the next raise, so the owner's listeners must be skipped
  // without waiting for the end of the frame.
  f.engine.Destroy(&owner->object());
  event.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Events, ScopedConnectionsDisconnectWhenTheyGoAndOutliveTheEvent) {
  int calls = 0;
  // Declared outside the block so that it is destroyed after the event it was connected to.
  engine::ScopedConnection outlives;
  {
    engine::Event<> event;
    {
      engine::ScopedConnection scoped = event.Add([&] { ++calls; });
      event.Raise();
    }
    event.Raise();
    outlives = event.Add([&] { ++calls; });
  }
  EXPECT_EQ(calls, 1);
  // `outlives` disconnects from an event that is already gone: harmless.
}

class Target : public engine::Component {
 public:
  std::vector<std::string> got;
  void Ping() { got.push_back("ping"); }
  void Take(int v) { got.push_back("take " + std::to_string(v)); }
  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& ops) {
    // These strings are the names that stored calls use to find the member functions.
    ops.Add("Ping", &Target::Ping);
    ops.Add("Take", &Target::Take);
  }
};

TEST(Events, ContentBoundCallsRunNamedOperationsWithConstantOrEventArguments) {
  EngineFixture f;
  f.engine.registry().Register<Target>("Target");
  auto* target = f.engine.CreateObject("t")->AddComponent<Target>();
  engine::Event<int> event;
  event.calls.calls.push_back({engine::Ref(&target->object()), "Target", "Ping", {}, false});
  event.calls.calls.push_back(
      {engine::Ref(&target->object()), "Target", "Take", engine::CallArgument::Of(7), false});
  // The final flag chooses the argument: true passes the raised value, 42, while false uses the
  // stored one, such as the 7 above.
  event.calls.calls.push_back({engine::Ref(&target->object()), "Target", "Take", {}, true});
  // An unknown operation name ends in one logged warning rather than an exception out of Raise.
  event.calls.calls.push_back({engine::Ref(&target->object()), "Target", "Missing", {}, false});
  event.Raise(42);
  EXPECT_EQ(target->got, (std::vector<std::string>{"ping", "take 7", "take 42"}));
  EXPECT_EQ(f.capture.CountContaining(engine::LogLevel::Warning, "Target.Missing"), 1);
}

}  // namespace
}  // namespace fs_test
