/*
 * Runs coroutines in steps: a started one gets its own state, is resumed at once, and after a step
 * is either parked by id in the list matching its wait or finished and freed. The resume passes
 * drain those lists and look ids up again, so an id whose state is gone is skipped. Nested
 * routines share the state of the outermost one, and its current handle names the innermost frame.
 * A frame is not freed during its own step: Stop then only sets a flag that Resume acts on.
 */
#include "engine/scene/routine_scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"

namespace engine {

// Passes control straight to the awaiting routine, or back to the caller of resume() when the
// top-level routine ends. The frame stays suspended here, so its stored exception can still be
// read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state != nullptr)
      p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state != nullptr)
    p.state->done = true;
  return std::noop_coroutine();
}

// Hands the state down before the child starts, because a wait inside the child finds the
// scheduler through its own promise. Returning the handle starts the child by direct transfer.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  RoutineState* state = awaiting.promise().state;
  handle_.promise().state = state;
  handle_.promise().continuation = awaiting;
  if (state != nullptr)
    state->current = handle_;
  return handle_;
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* state = h.promise().state;
  if (state == nullptr)
    return;  // a routine resumed outside the scheduler never resumes
  state->current = h;
  state->scheduler->Suspend(*state, kind, seconds);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, state] : states_) {
    if (state->top)
      state->top.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle top = routine.Release();
  if (!top)
    return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = owner;
  state->scheduler = this;
  state->top = top;
  state->current = top;
  top.promise().state = state.get();
  // Copied first, since Resume may run the routine to its end and free the state. The returned
  // handle is then non-empty but no longer running.
  const std::uint64_t id = state->id;
  RoutineState& ref = *state;
  states_.emplace(id, std::move(state));
  Resume(ref);
  return RoutineHandle(id);
}

void RoutineScheduler::Suspend(RoutineState& state, WaitKind kind, double seconds) {
  state.wait = kind;
  state.frame = time_.frameCount();
  if (kind == WaitKind::Seconds)
    state.until = time_.timeAsDouble() + seconds;
  if (kind == WaitKind::RealSeconds)
    state.until = time_.unscaledTimeAsDouble() + seconds;
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  // Cleared so the step's outcome shows afterwards: a Wait sets it again through Suspend, while
  // None without done means the coroutine suspended on something else, and it is ended.
  state.wait = WaitKind::None;
  state.current.resume();
  state.running = false;
  if (state.done) {
    if (auto error = state.top.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        log_.Exception(e, LogContext(state.owner));
      } catch (...) {
        log_.Error("A routine ended with an unknown exception", LogContext(state.owner));
      }
    }
    Finish(state.id);
    return;
  }
  if (state.stopped || state.wait == WaitKind::None) {
    Finish(state.id);
    return;
  }
  Park(state);
}

void RoutineScheduler::Park(RoutineState& state) {
  switch (state.wait) {
    case WaitKind::NextFrame:
      nextFrame_.push_back(state.id);
      break;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(state.id);
      break;
    case WaitKind::PhysicsStep:
      physics_.push_back(state.id);
      break;
    case WaitKind::Seconds:
    case WaitKind::RealSeconds:
      timed_.push_back(state.id);
      break;
    case WaitKind::None:
      break;
  }
}

void RoutineScheduler::Finish(std::uint64_t id) {
  auto it = states_.find(id);
  if (it == states_.end())
    return;
  // Destroying the top frame destroys the nested frames it holds as awaited temporaries.
  Routine::Handle top = it->second->top;
  // Erased before the frame is destroyed, so a destructor in the frame that calls Stop with this
  // id finds nothing.
  states_.erase(it);
  if (top)
    top.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = states_.find(handle.id());
  if (it == states_.end())
    return;
  RoutineState& state = *it->second;
  if (state.running) {
    state.stopped = true;  // freed when its step reaches the next wait
    return;
  }
  Finish(state.id);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  if (states_.empty())
    return;  // the common case: objects come and go without routines
  scratch_.clear();
  for (auto& [id, state] : states_) {
    if (state->owner == owner)
      scratch_.push_back(id);
  }
  // Ids rise with each start, so sorting stops the routines in start order.
  std::sort(scratch_.begin(), scratch_.end());
  // A local copy, because Stop runs destructors that may re-enter StopAllOf and overwrite
  // scratch_.
  const std::vector<std::uint64_t> ids = scratch_;
  for (std::uint64_t id : ids)
    Stop(RoutineHandle(id));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = states_.find(handle.id());
  return it != states_.end() && !it->second->stopped;
}

void RoutineScheduler::ResumeList(std::vector<std::uint64_t>& list, bool laterFramesOnly) {
  if (list.empty())
    return;
  std::vector<std::uint64_t> batch;
  batch.swap(list);  // routines that wait again land in the fresh list, not this pass
  const std::int64_t frame = time_.frameCount();
  for (std::uint64_t id : batch) {
    auto it = states_.find(id);
    if (it == states_.end() || it->second->stopped)
      continue;
    if (laterFramesOnly && it->second->frame == frame) {
      list.push_back(id);
      continue;
    }
    Resume(*it->second);
  }
}

void RoutineScheduler::ResumeFrameWaits() {
  ResumeList(nextFrame_, true);
  if (timed_.empty())
    return;
  std::vector<std::uint64_t> due;
  std::vector<std::uint64_t> pending;
  for (std::uint64_t id : timed_) {
    auto it = states_.find(id);
    if (it == states_.end())
      continue;
    const RoutineState& s = *it->second;
    const double now =
        s.wait == WaitKind::RealSeconds ? time_.unscaledTimeAsDouble() : time_.timeAsDouble();
    // A wait begun in this frame is never due, so Seconds(0) resumes in a later frame. This also
    // keeps ResumeList from putting an id back into the local list, where it would be lost.
    const bool due_now = now >= s.until && s.frame != time_.frameCount();
    (due_now ? due : pending).push_back(id);
  }
  // Stored before resuming, so routines that start another timed wait append to the new list.
  timed_.swap(pending);
  ResumeList(due, true);
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeList(endOfFrame_, false);
}

void RoutineScheduler::ResumePhysicsStep() {
  ResumeList(physics_, false);
}

}  // namespace engine
