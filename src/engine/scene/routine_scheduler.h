#pragma once
// Engine-internal: keeps the started routines and resumes them at the frame's wait points.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/scene/routine.h"

namespace engine {

class Component;
class Log;
class Time;

struct RoutineState {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> current;  // innermost frame to resume
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::int64_t frame = 0;  // frame in which the current wait began
  bool running = false;
  bool stopped = false;
  bool done = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs `routine` at once to its first wait. The owner must be alive.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
  [[nodiscard]] std::size_t liveCount() const { return states_.size(); }

  void ResumeFrameWaits();  // next-frame waits and due game/real-seconds waits
  void ResumeEndOfFrame();
  void ResumePhysicsStep();

  // Called by a wait of the routine running under `state`.
  void Suspend(RoutineState& state, WaitKind kind, double seconds);

 private:
  void Resume(RoutineState& state);
  void Park(RoutineState& state);
  void Finish(std::uint64_t id);
  // Resumes the routines of `list`; with `laterFramesOnly`, those that began waiting in
  // the current frame stay for the next one.
  void ResumeList(std::vector<std::uint64_t>& list, bool laterFramesOnly);

  const Time& time_;
  Log& log_;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, std::unique_ptr<RoutineState>> states_;
  std::vector<std::uint64_t> nextFrame_, endOfFrame_, physics_, timed_;
  std::vector<std::uint64_t> scratch_;
};

}  // namespace engine
