// The pause controller: the system's pause and resume reach the game once each while a
// game is started, and the resume waits out its countdown in real time.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "toolkit/utils/pause_controller.h"

namespace toolkit {
namespace {

// Keeps the three events as text in the order they arrive. The callbacks capture `this`, so a
// PauseWorld must stay where it was built and not be copied.
struct PauseWorld {
  PauseWorld() {
    engine.log().SetStderrEnabled(false);
    pause = engine.CreateObject("Pause")->AddComponent<PauseController>();
    pause->onGamePaused.Add([this] { events.emplace_back("paused"); });
    pause->onGameResuming.Add([this] { events.emplace_back("resuming"); });
    pause->onGameResumed.Add([this] { events.emplace_back("resumed"); });
    engine.RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame();
  }
  engine::Engine engine;
  PauseController* pause = nullptr;
  std::vector<std::string> events;
};

TEST(PauseController, ASystemPauseAndResumeReachTheGameOnceEach) {
  PauseWorld w;
  w.pause->StartGame();
  w.engine.BroadcastApplicationPause(true);
  // The repeat must add no second "paused", and the repeated resume below no second "resumed".
  w.engine.BroadcastApplicationPause(true);
  EXPECT_TRUE(w.pause->Paused());
  w.engine.BroadcastApplicationPause(false);
  w.engine.BroadcastApplicationPause(false);
  EXPECT_EQ(w.events, (std::vector<std::string>{"paused", "resumed"}));
  EXPECT_FALSE(w.pause->Paused());
}

TEST(PauseController, NothingHappensOutsideAGameOrWhenDisabled) {
  PauseWorld w;
  w.engine.BroadcastApplicationPause(true);  // not started
  w.pause->StartGame();
  w.pause->StopGame();
  w.engine.BroadcastApplicationPause(true);
  w.pause->StartGame();
  // A disabled component ignores even a direct Pause() call while a game is started.
  w.pause->SetEnabled(false);
  w.pause->Pause();
  EXPECT_TRUE(w.events.empty());
  EXPECT_FALSE(w.pause->Paused());
}

TEST(PauseController, TheResumeCountsDownInRealTimeUnlessItIsManual) {
  PauseWorld w;
  w.pause->resumingCountdown = 3;
  w.pause->StartGame();
  w.engine.BroadcastApplicationPause(true);
  // With the time scale at 0, a countdown on game time would stay at 3 for good, so the checks
  // below pass only if it runs on real time.
  w.engine.time().SetTimeScale(0);  // the game holds still while paused
  w.engine.BroadcastApplicationPause(false);
  EXPECT_EQ(w.events, (std::vector<std::string>{"paused", "resuming"}));
  EXPECT_TRUE(w.pause->Resuming());
  EXPECT_FLOAT_EQ(w.pause->ResumingRemainingTime(), 3.0f);
  // Sixty frames of 1/60 s take one second off, 3 - 1 = 2, and the tolerance of 0.02 is a little
  // over one frame.
  w.Frames(60);
  EXPECT_NEAR(w.pause->ResumingRemainingTime(), 2.0f, 0.02f);
  // This makes 180 frames, nominally the full three seconds, and the resume is still pending. The
  // two frames after it carry the countdown past its end.
  w.Frames(120);
  EXPECT_EQ(w.events.size(), 2u) << "not before the countdown has run out";
  w.Frames(2);
  EXPECT_EQ(w.events, (std::vector<std::string>{"paused", "resuming", "resumed"}));
  EXPECT_FALSE(w.pause->Paused());
  EXPECT_FLOAT_EQ(w.pause->ResumingRemainingTime(), 0.0f);

  w.events.clear();
  // Without autoResume the system's resume starts neither a countdown nor a resume, so the
  // controller stays paused.
  w.pause->autoResume = false;
  w.engine.BroadcastApplicationPause(true);
  w.engine.BroadcastApplicationPause(false);
  EXPECT_EQ(w.events, std::vector<std::string>{"paused"});
  EXPECT_TRUE(w.pause->Paused());
}

}  // namespace
}  // namespace toolkit
