#pragma once
// Animator: plays an AnimatorController on its object tree. Content:
//   {"type": "Animator", "controller": "@animation/controllers/chest",
//    "updateMode": "normal"}
// "normal" follows the game clock (frozen at time scale 0); "unscaled" the unscaled
// clock (menus keep animating while the game is paused).
//
// The AnimationSystem updates active and enabled animators once per frame, after the
// late updates, in creation order. Parameters and Play only act while the animator is
// active and enabled; calls made otherwise are dropped. Each activation starts afresh:
// default states at time 0, every parameter at its default. A parameter name the
// controller does not declare (or of another type) logs one warning per controller
// and name, and does nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_bindings.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"
#include "engine/animation/layer_playback.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace engine {

class AnimationSystem;

enum class AnimatorUpdateMode : std::uint8_t { Normal, Unscaled };

// A state as it plays. `normalizedTime` is the time in the state over its length: its
// integer part counts the loops played (it goes on past 1 for clips that do not loop).
struct AnimatorStateInfo {
  std::string_view name;  // empty when the layer plays nothing
  int layer = 0;
  float normalizedTime = 0;
  float length = 0;  // seconds of one play through, state speed not applied
  float speed = 1;
  bool loop = false;
};

class Animator final : public Component, private PlaybackListener {
 public:
  AssetRef<AnimatorController> controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  Animator() = default;
  // Copies the settings; the copy plays afresh.
  Animator(const Animator& other);
  ~Animator() override;

  void Reflect(Visitor& v) override;

  // ---- Parameters ------------------------------------------------------------------
  [[nodiscard]] bool HasParameter(std::string_view name) const;
  // The controller's parameters in declared order (empty without a controller).
  [[nodiscard]] std::span<const AnimatorParameter> parameters() const;
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition testing it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Values as they are now (defaults before the first activation); 0 / false, after the
  // warning, for names the controller does not declare. GetBool reads bools and triggers.
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] int GetInt(std::string_view name) const;
  [[nodiscard]] bool GetBool(std::string_view name) const;

  // ---- States ----------------------------------------------------------------------
  // Jumps to `state` at time 0 on the next update (no cross-fade), in `layer`, or with
  // -1 in the first layer that has such a state. An unknown state is warned about once.
  void Play(std::string_view state, int layer = -1);
  // Whether the playing state of `layer` is `state` (during a cross-fade, the state
  // being left still plays).
  [[nodiscard]] bool IsInState(std::string_view state, int layer = 0) const;
  [[nodiscard]] bool IsInTransition(int layer = 0) const;
  [[nodiscard]] AnimatorStateInfo currentStateInfo(int layer = 0) const;
  // The state cross-faded into (empty name without a cross-fade).
  [[nodiscard]] AnimatorStateInfo nextStateInfo(int layer = 0) const;

  // ---- Layers ----------------------------------------------------------------------
  [[nodiscard]] int layerCount() const { return static_cast<int>(layers_.size()); }
  [[nodiscard]] int LayerIndex(std::string_view name) const;  // -1 when absent
  [[nodiscard]] float layerWeight(int layer) const;
  // Clamped to [0, 1]; the first layer always counts fully.
  void SetLayerWeight(int layer, float weight);

  // Resolves the animated objects again (after the tree below was rebuilt) and takes
  // their values now as the rest pose.
  void Rebind();

  // One update by `deltaTime` seconds of this animator's clock (the AnimationSystem
  // calls it; tests may too).
  void Evaluate(float deltaTime);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  friend class AnimationSystem;

  // Follows a change of controller; false when there is no playable controller.
  bool Sync();
  void Restart();
  // The parameter `name` of `type` in the controller, or -1 after the warning. Reading,
  // a trigger also answers for a bool.
  int ParameterIndex(std::string_view name, ParameterType type, bool reading) const;
  // The value a Set may change, or null (inactive, no controller, unknown name).
  AnimatorParameters::Value* Writable(std::string_view name, ParameterType type);
  std::optional<AnimatorParameters::Value> Read(std::string_view name, ParameterType type) const;
  void WarnOnce(const std::string& key, const std::string& message) const;
  [[nodiscard]] std::string controllerName() const;
  bool OnState(Callback which, int state, const AnimatorStateInfo& info) override;
  void FireEvents(std::uint64_t epoch);
  [[nodiscard]] bool Stopped(std::uint64_t epoch) const;

  const AssetEntry* syncedEntry_ = nullptr;
  std::uint32_t syncedVersion_ = 0;
  const AnimatorController* playing_ = nullptr;  // the controller the runtime is built for
  AnimatorParameters parameters_;
  std::vector<LayerPlayback> layers_;
  std::vector<float> layerWeights_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per state
  AnimationBindings bindings_;
  std::vector<const ClipEvent*> events_;
  mutable std::vector<std::string> warned_;  // warnings given without a controller
  std::uint64_t epoch_ = 0;                  // changes at every restart
  std::uint64_t evaluatingEpoch_ = 0;
  bool evaluating_ = false;
  std::uint64_t creationOrder_ = 0;
  AnimationSystem* system_ = nullptr;
};

}  // namespace engine
