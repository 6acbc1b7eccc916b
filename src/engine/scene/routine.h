#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
//   engine::Routine Blink() {
//     for (;;) { co_await engine::Seconds(0.5f); Toggle(); }
//   }
//   handle = StartRoutine(Blink());
//
// Starting runs the routine at once up to its first wait. Waits: NextFrame() (the next
// frame's update pass), EndOfFrame() (after this frame's updates and rendering),
// Seconds(t) on the game clock (frozen at time scale 0), RealSeconds(t) on the unscaled
// clock, NextPhysicsStep(), or another routine (`co_await Child();` runs the child at once
// and resumes when it ends; stopping the outer routine stops the child with it).
// A stop takes effect at the next wait: the step in progress completes, and a coroutine
// frame is never freed while it executes. Deactivating or destroying the owner stops its
// routines. An exception escaping a routine is logged with the owner and ends it.

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/scene/coroutine.h"

namespace engine {

class RoutineScheduler;
struct RoutineState;

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  Seconds,
  RealSeconds,
  PhysicsStep
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;         // the top-level routine this frame runs under
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const {
    if (handle_ && handle_.promise().error)
      std::rethrow_exception(handle_.promise().error);
  }

  // For the scheduler: takes the coroutine frame out of this object.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_)
      handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A wait of the kinds above.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline Wait NextFrame() {
  return {WaitKind::NextFrame, 0};
}
inline Wait EndOfFrame() {
  return {WaitKind::EndOfFrame, 0};
}
inline Wait NextPhysicsStep() {
  return {WaitKind::PhysicsStep, 0};
}
inline Wait Seconds(double t) {
  return {WaitKind::Seconds, t};
}
inline Wait RealSeconds(double t) {
  return {WaitKind::RealSeconds, t};
}

// Identifies a started routine. Empty when the start was refused; stale handles are
// harmless to stop.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(const RoutineHandle&) = default;
  RoutineHandle& operator=(const RoutineHandle&) = default;
  [[nodiscard]] bool empty() const { return id_ == 0; }
  [[nodiscard]] std::uint64_t id() const { return id_; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

}  // namespace engine
