/*
 * Advances one layer's state machine and hands its pose to the bindings. Step is where time moves;
 * it ends by notifying the listener and, when no fade is running, looking for a transition, which
 * either enters the target at once or starts a fade with the target in next_. next_ means
 * something only while hasNext_ is set, apart from the Exit sent when a play request cuts a fade
 * short. A callback may destroy the animator, so a false result is returned straight up without
 * touching a member again. Reset must come first; until then Step and Sample do nothing.
 */
#include "engine/animation/layer_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_bindings.h"
#include "engine/animation/animator.h"

namespace engine {

namespace {

// Whether normalised time passed `exitTime` within (from, to]: below 1 in any loop,
// from 1 only once.
bool PassedExitTime(double from, double to, double exitTime) {
  // An exit time of 2.5 passes on the step from 2.4 to 2.6 and not again as time runs on.
  if (exitTime >= 1)
    return from < exitTime && exitTime <= to;
  // Finds the first loop whose exit point lies strictly after `from`. With exitTime 0.75 and a
  // step from 1.5 to 1.8, floor(0.75) + 1 = 1, and 1.75 <= 1.8 passes. Starting exactly at 1.75
  // gives loop 2, so a point reached by the last step does not count twice. The max keeps a
  // negative `from`, as on entry, at loop 0.
  const double loop = std::max(0.0, std::floor(from - exitTime) + 1);
  return loop + exitTime <= to;
}

}  // namespace

void LayerPlayback::Reset(const AnimatorController& controller, int layer) {
  // Points into the controller, so its layers must stay in place for as long as this playback uses
  // them.
  layer_ = &controller.layers[static_cast<std::size_t>(layer)];
  index_ = layer;
  started_ = false;
  // A layer without states gets -1, which Info and Sample check before indexing.
  current_ = Playing{layer_->states.empty() ? -1 : layer_->defaultIndex, 0, -1};
  hasNext_ = false;
  elapsed_ = 0;
  duration_ = 0;
  pendingPlay_ = -1;
}

const AnimatorState& LayerPlayback::StateOf(const Playing& p) const {
  return layer_->states[static_cast<std::size_t>(p.state)];
}

AnimatorStateInfo LayerPlayback::Info(const Playing& p) const {
  AnimatorStateInfo info;
  info.layer = index_;
  if (layer_ == nullptr || p.state < 0 ||
      static_cast<std::size_t>(p.state) >= layer_->states.size()) {
    return info;
  }
  const AnimatorState& s = StateOf(p);
  info.name = s.name;
  info.length = s.length();
  // Time is not wrapped, so 2.5 means halfway through the third loop. The max hides negative
  // times, which a negative speed can produce.
  info.normalizedTime = static_cast<float>(std::max(0.0, p.time) / info.length);
  info.speed = s.speed;
  info.loop = s.looping();
  return info;
}

float LayerPlayback::crossFade() const {
  if (!hasNext_ || duration_ <= 0)
    return 0;
  return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

bool LayerPlayback::Notify(PlaybackListener::Callback which, const Playing& p,
                           PlaybackListener& listener) {
  // The listener counts states across the whole controller, hence the layer's offset: with
  // firstState 4, local state 2 is reported as 6.
  return listener.OnState(which, layer_->firstState + p.state, Info(p));
}

void LayerPlayback::CollectEvents(const Playing& p, std::vector<const ClipEvent*>& events) const {
  const AnimatorState& s = StateOf(p);
  if (const AnimationClip* clip = s.clip.Get(); clip != nullptr && clip->prepared())
    clip->CollectEvents(p.previous, p.time, s.looping(), events);
}

bool LayerPlayback::Ready(const AnimatorTransition& t, const AnimatorParameters& params) const {
  if (t.target < 0 || !params.AllHold(t.conditions))
    return false;
  if (!t.hasExitTime)
    return true;
  const double length = StateOf(current_).length();
  // Measured on the playing state, also for any-state transitions. A state just entered has
  // previous -1, so an exit time of 0 already passes at time 0.
  return PassedExitTime(current_.previous / length, current_.time / length, t.exitTime);
}

bool LayerPlayback::Enter(int state, PlaybackListener& listener,
                          std::vector<const ClipEvent*>& events) {
  current_ = Playing{state, 0, -1};
  if (!Notify(PlaybackListener::Callback::Enter, current_, listener))
    return false;
  CollectEvents(current_, events);
  return true;
}

bool LayerPlayback::Step(double dt, AnimatorParameters& parameters, PlaybackListener& listener,
                         std::vector<const ClipEvent*>& events) {
  using Callback = PlaybackListener::Callback;
  if (layer_ == nullptr || layer_->states.empty())
    return true;
  if (pendingPlay_ >= 0) {
    const int target = pendingPlay_;
    // Cleared before any callback, so a Play requested inside one survives for the next update.
    pendingPlay_ = -1;
    // Before the first update nothing was entered, so the default state is skipped without an
    // Exit.
    if (started_) {
      const bool fading = hasNext_;
      hasNext_ = false;
      if (!Notify(Callback::Exit, current_, listener))
        return false;
      if (fading && !Notify(Callback::Exit, next_, listener))
        return false;
    }
    started_ = true;
    return Enter(target, listener, events);
  }
  if (!started_) {
    started_ = true;
    if (!Enter(current_.state, listener, events))
      return false;
    return TakeTransition(parameters, listener, events);
  }

  // Saved before advancing, because events and exit times are both judged on the span from
  // previous to time.
  current_.previous = current_.time;
  current_.time += dt * StateOf(current_).speed;
  CollectEvents(current_, events);
  if (hasNext_) {
    next_.previous = next_.time;
    next_.time += dt * StateOf(next_).speed;
    CollectEvents(next_, events);
    elapsed_ += dt;
    // The fade runs on plain dt, not on state speed. A duration of 0.25 with steps of 0.1 hands
    // over on the third step after the one that started it.
    if (elapsed_ >= duration_) {
      // Copied because the handover overwrites current_ before the Exit callback, which therefore
      // already sees the target as the playing state.
      const Playing leaving = current_;
      current_ = next_;
      hasNext_ = false;
      if (!Notify(Callback::Exit, leaving, listener))
        return false;
    }
  }
  if (!Notify(Callback::Update, current_, listener))
    return false;
  // Transitions are not tested during a fade, so triggers set meanwhile stay pending until it
  // ends.
  if (hasNext_)
    return Notify(Callback::Update, next_, listener);
  return TakeTransition(parameters, listener, events);
}

bool LayerPlayback::TakeTransition(AnimatorParameters& params, PlaybackListener& listener,
                                   std::vector<const ClipEvent*>& events) {
  const AnimatorTransition* chosen = nullptr;
  // The first match wins, so list order is priority, and the state's own transitions are tried
  // only when none of these is ready.
  for (const AnimatorTransition& t : layer_->anyStateTransitions) {
    if (!t.canTransitionToSelf && t.target == current_.state)
      continue;
    if (Ready(t, params)) {
      chosen = &t;
      break;
    }
  }
  if (chosen == nullptr) {
    for (const AnimatorTransition& t : StateOf(current_).transitions) {
      if (Ready(t, params)) {
        chosen = &t;
        break;
      }
    }
  }
  if (chosen == nullptr)
    return true;
  // Consumed before the callbacks, so a trigger set by one of them is kept for a later transition.
  params.ConsumeTriggers(chosen->conditions);
  // Without a duration there is no fade: Exit comes before Enter, and the new state stays at time
  // 0 until the next update.
  if (chosen->duration <= 0) {
    if (!Notify(PlaybackListener::Callback::Exit, current_, listener))
      return false;
    return Enter(chosen->target, listener, events);
  }
  next_ = Playing{chosen->target, 0, -1};
  hasNext_ = true;
  elapsed_ = 0;
  duration_ = chosen->duration;
  if (!Notify(PlaybackListener::Callback::Enter, next_, listener))
    return false;
  CollectEvents(next_, events);
  return true;
}

void LayerPlayback::Sample(AnimationBindings& bindings, float weight) const {
  if (layer_ == nullptr || !started_ || current_.state < 0)
    return;
  bindings.BeginLayer();
  const auto sample = [&](const Playing& p, int side) {
    const AnimatorState& s = StateOf(p);
    const double length = s.length();
    const double t = std::max(0.0, p.time);
    // At 2.5 seconds, a one-second clip is sampled at 0.5 when looping and held at its end, 1,
    // when not.
    const double clipTime = s.looping() ? std::fmod(t, length) : std::min(t, length);
    bindings.Sample(layer_->firstState + p.state, static_cast<float>(clipTime), side);
  };
  sample(current_, 0);
  if (hasNext_)
    sample(next_, 1);
  // Without a fade crossFade() is 0, matching the single sample on side 0.
  bindings.CommitLayer(crossFade(), weight);
}

}  // namespace engine
