#pragma once
// The state machine of one animator layer: the playing state, the state it cross-fades
// into, their times, and the choice of transitions.
//
// Per update: a requested Play jumps first (ending what plays, the next update goes on
// from there). Otherwise the playing states advance (time x state speed), their clip
// events are collected, a finished cross-fade hands over to its target; then, unless a
// cross-fade is running (it is never interrupted), the first ready transition fires:
// any-state transitions in order, then the playing state's in order. A ready transition
// has all its conditions true and, with an exit time, saw the normalised time pass it
// during this update. Firing consumes the triggers its conditions test. The first update
// after Reset enters the default state at time 0 without advancing.

#include <cstdint>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"

namespace engine {

class AnimationBindings;
struct AnimatorStateInfo;

// Where the playback sends state callbacks (the animator runs the behaviours).
class PlaybackListener {
 public:
  enum class Callback : std::uint8_t { Enter, Update, Exit };
  // `state` counts among all states of the controller. Returns false when the animator
  // stopped during the callback (destroyed, deactivated, restarted): the update ends.
  virtual bool OnState(Callback which, int state, const AnimatorStateInfo& info) = 0;

 protected:
  ~PlaybackListener() = default;
};

class LayerPlayback {
 public:
  struct Playing {
    int state = -1;        // index in the layer
    double time = 0;       // seconds played (speed applied), not wrapped
    double previous = -1;  // time before the last update (negative: just entered)
  };

  // Back to the default state at time 0, not entered yet.
  void Reset(const AnimatorController& controller, int layer);
  // Jumps to `state` (index in the layer) at the next update.
  void RequestPlay(int state) { pendingPlay_ = state; }

  // One update of `dt` seconds; clip events that came due are appended to `events`.
  // False when a callback stopped the animator.
  bool Step(double dt, AnimatorParameters& parameters, PlaybackListener& listener,
            std::vector<const ClipEvent*>& events);
  // Adds this layer's pose to `bindings`.
  void Sample(AnimationBindings& bindings, float weight) const;

  [[nodiscard]] const Playing& current() const { return current_; }
  [[nodiscard]] const Playing* next() const { return hasNext_ ? &next_ : nullptr; }
  // How far the cross-fade is, 0 to 1 (0 without one).
  [[nodiscard]] float crossFade() const;
  [[nodiscard]] AnimatorStateInfo Info(const Playing& playing) const;

 private:
  [[nodiscard]] const AnimatorState& StateOf(const Playing& p) const;
  bool Notify(PlaybackListener::Callback which, const Playing& p, PlaybackListener& listener);
  void CollectEvents(const Playing& p, std::vector<const ClipEvent*>& events) const;
  [[nodiscard]] bool Ready(const AnimatorTransition& t, const AnimatorParameters& params) const;
  bool Enter(int state, PlaybackListener& listener, std::vector<const ClipEvent*>& events);
  bool TakeTransition(AnimatorParameters& params, PlaybackListener& listener,
                      std::vector<const ClipEvent*>& events);

  const AnimatorLayer* layer_ = nullptr;
  int index_ = 0;
  bool started_ = false;
  Playing current_;
  Playing next_;
  bool hasNext_ = false;
  double elapsed_ = 0;
  double duration_ = 0;
  int pendingPlay_ = -1;
};

}  // namespace engine
