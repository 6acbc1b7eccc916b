#pragma once
// PauseController: turns the system's pause and resume of the application (the window losing
// focus or being minimised on the desktop; the app leaving the screen on a phone) into the
// game's pause events, while a game is started (StartGame .. StopGame). A pause raises
// onGamePaused once; the return raises onGameResuming and, `resumingCountdown` seconds of
// real time later, onGameResumed (at once with a countdown of 0). Without `autoResume` the
// game stays paused until Resume() is called. The state is not saved. Content:
//   {"type": "PauseController", "resumingCountdown": 3, "autoResume": true,
//    "onGamePaused": [ …calls… ], "onGameResuming": [ … ], "onGameResumed": [ … ]}
// `pauseInEditor` is authored for builds run inside an editor; this game has none, so the
// system's pauses always count.

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace toolkit {

class PauseController final : public engine::Component {
 public:
  bool pauseInEditor = false;
  int resumingCountdown = 0;  // seconds of real time
  bool autoResume = true;
  engine::Event<> onGamePaused;
  engine::Event<> onGameResuming;
  engine::Event<> onGameResumed;

  PauseController() = default;
  PauseController(const PauseController& other);

  void StartGame();
  void StopGame();
  // Only while enabled and started.
  void Pause();
  void Resume();

  [[nodiscard]] bool Started() const { return started_; }
  [[nodiscard]] bool Paused() const { return paused_; }
  [[nodiscard]] bool Resuming() const { return resuming_; }
  // Seconds left of the resuming countdown (0 once it has run out).
  [[nodiscard]] float ResumingRemainingTime() const;

  static void DescribeOperations(engine::OperationsBuilder<PauseController>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnApplicationPause(bool paused) override;
  void OnUpdate() override;

 private:
  void FinishResume();

  bool started_ = false;
  bool paused_ = false;
  bool resuming_ = false;
  float resumingTime_ = 0;
};

}  // namespace toolkit
