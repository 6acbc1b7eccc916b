/*
 * Checks how coroutine routines and delayed calls run inside the engine's frame loop. A test
 * starts work on a Runner component, advances the engine with RunFrame and compares the log or a
 * call counter with the expected steps. A routine runs inside StartRoutine up to its first wait,
 * and its later parts run within RunFrame. Each test builds its own fixture, so clocks and live
 * routines start fresh.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace fs_test {
namespace {

class Runner : public engine::Component {
 public:
  Journal log;
  engine::Routine Child() {
    log.push_back("child start");
    co_await engine::NextFrame();
    log.push_back("child end");
  }
  engine::Routine Parent() {
    log.push_back("parent start");
    // Waits for the nested routine to end, then goes on in the same frame: one RunFrame yields
    // both "child end" and "parent end".
    co_await Child();
    log.push_back("parent end");
  }
  engine::Routine Waits(engine::Wait wait) {
    co_await wait;
    log.push_back("resumed");
  }
  engine::Routine Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("routine failed");
  }
  engine::Routine StopsItself() {
    log.push_back("before");
    StopAllRoutines();  // takes effect at the next wait
    log.push_back("still in step");
    co_await engine::NextFrame();
    log.push_back("never");
  }
};

struct RoutineFixture : EngineFixture {
  RoutineFixture() {
    engine.registry().Register<Runner>("Runner");
    runner = engine.CreateObject("runner")->AddComponent<Runner>();
  }
  Runner* runner;
};

TEST(Routines, RunSynchronouslyToTheFirstWaitAndNestedOnesResumeTheParent) {
  RoutineFixture f;
  f.runner->StartRoutine(f.runner->Parent());
  EXPECT_EQ(f.runner->log, (Journal{"parent start", "child start"}));
  f.engine.RunFrame();
  EXPECT_EQ(f.runner->log, (Journal{"parent start", "child start", "child end", "parent end"}));
}

TEST(Routines, StoppingTheParentStopsTheNestedRoutine) {
  RoutineFixture f;
  auto handle = f.runner->StartRoutine(f.runner->Parent());
  // The handle names the parent, while the child is the one suspended at a wait. Stopping must
  // reach down the chain, or the child would log its end in the next frame.
  f.runner->StopRoutine(handle);
  f.engine.RunFrame();
  f.engine.RunFrame();
  EXPECT_EQ(f.runner->log, (Journal{"parent start", "child start"}));
  EXPECT_EQ(f.engine.routines().liveCount(), 0U);
}

TEST(Routines, WaitsResumeAtTheirPointOfTheFrame) {
  struct Case {
    const char* name;
    engine::Wait wait;
    int framesUntilResumed;
    double timeScale;
  };
  // 0.05 s at 1/60 per frame: due at the frame whose clock passes 0.05 (frame 3).
  const Case cases[] = {
      {"next frame", engine::NextFrame(), 1, 1},
      {"end of frame", engine::EndOfFrame(), 1, 1},
      {"game seconds", engine::Seconds(0.05), 3, 1},
      {"real seconds at scale 0", engine::RealSeconds(0.05), 3, 0},
      {"physics step", engine::NextPhysicsStep(), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineFixture f;
    f.engine.time().SetTimeScale(c.timeScale);
    f.runner->StartRoutine(f.runner->Waits(c.wait));
    int frames = 0;
    // The limit of 10 makes a wait that never resumes fail the count below instead of looping
    // forever.
    while (f.runner->log.empty() && frames < 10) {
      f.engine.RunFrame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilResumed);
  }
}

TEST(Routines, GameSecondsFreezeAtTimeScaleZero) {
  RoutineFixture f;
  f.engine.time().SetTimeScale(0);
  f.runner->StartRoutine(f.runner->Waits(engine::Seconds(0.01)));
  // Ten frames are about 0.17 real seconds, far beyond 0.01, but add no game time. At scale 1 a
  // single frame adds about 0.017 s, enough to resume.
  for (int i = 0; i < 10; ++i)
    f.engine.RunFrame();
  EXPECT_TRUE(f.runner->log.empty());
  f.engine.time().SetTimeScale(1);
  f.engine.RunFrame();
  EXPECT_EQ(f.runner->log, (Journal{"resumed"}));
}

TEST(Routines, DeactivatingTheOwnerStopsThemAndStartingWhileInactiveIsRefused) {
  RoutineFixture f;
  f.runner->StartRoutine(f.runner->Waits(engine::NextFrame()));
  f.runner->object().SetActive(false);
  f.engine.RunFrame();
  EXPECT_TRUE(f.runner->log.empty());
  auto refused = f.runner->StartRoutine(f.runner->Waits(engine::NextFrame()));
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(f.capture.CountContaining(engine::LogLevel::Warning, "Cannot start a routine"), 1);
}

TEST(Routines, AStopDuringAStepLetsTheStepFinish) {
  RoutineFixture f;
  f.runner->StartRoutine(f.runner->StopsItself());
  f.engine.RunFrame();
  EXPECT_EQ(f.runner->log, (Journal{"before", "still in step"}));
  EXPECT_EQ(f.engine.routines().liveCount(), 0U);
}

TEST(Routines, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  RoutineFixture f;
  f.runner->StartRoutine(f.runner->Throws());
  // Waits for the same frame as the throwing routine and must still resume in it.
  f.runner->StartRoutine(f.runner->Waits(engine::NextFrame()));
  f.engine.RunFrame();
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Exception, "routine failed"), 1);
  EXPECT_EQ(f.runner->log, (Journal{"resumed"}));
}

TEST(DelayedCalls, RunOnTheGameClockWhileInactiveAndEndWithTheOwner) {
  RoutineFixture f;
  int calls = 0;
  f.runner->Invoke([&] { ++calls; }, 0.03f, "tick");
  EXPECT_TRUE(f.runner->IsInvoking("tick"));
  f.runner->object().SetActive(false);
  // At 1/60 s per frame the call is due in frame 2, at about 0.033 s; the third frame shows that
  // it does not repeat.
  for (int i = 0; i < 3; ++i)
    f.engine.RunFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(f.runner->IsInvoking("tick"));

  f.runner->Invoke([&] { ++calls; }, 0.01f, "again");
  f.runner->CancelInvoke("again");
  f.runner->Invoke([&] { ++calls; }, 0.01f, "gone");
  // Destroying the owner must drop the pending call: the frames below run well past its 0.01 s.
  f.engine.Destroy(&f.runner->object());
  for (int i = 0; i < 3; ++i)
    f.engine.RunFrame();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace fs_test
