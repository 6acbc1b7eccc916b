#pragma once
// The properties one animator drives: a binding per distinct (path, property) of the
// clips its controller plays, resolved once below the animator's object. Each frame the
// layers sample their clips into it, it mixes them (cross-fades, then layers over each
// other by weight) and writes the result to the targets.
//
// A binding remembers its target's value when it was resolved (its rest value): a
// cross-fade between a state that animates a property and one that does not blends with
// it, and rotation angles without keys hold it. A property no playing state animates is
// not written, and neither is one whose value and target are what the binding wrote last
// (an animation resting on its last key costs no setter call). A target that went missing
// (destroyed object or component) is looked up again, at most every kRetryFrames frames while it
// stays missing.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/scene/ref.h"

namespace engine {

struct AnimatableProperty;
class Component;
class SceneObject;

class AnimationBindings {
 public:
  static constexpr int kRetryFrames = 30;

  // Resolves every track `controller`'s states play (each layer keeps only the tracks
  // its mask owns) below `root`, capturing rest values.
  void Build(SceneObject& root, const AnimatorController& controller);
  void Clear();
  [[nodiscard]] bool built() const { return built_; }
  [[nodiscard]] std::size_t size() const { return bindings_.size(); }
  // False when a clip was prepared again since Build (the bindings must be rebuilt).
  [[nodiscard]] bool current() const;

  // One frame: BeginFrame; per layer BeginLayer, Sample (side 0: the playing state, side
  // 1: the state cross-faded into), CommitLayer; then Write.
  void BeginFrame();
  void BeginLayer();
  // Adds the clip of state `state` (index among all states of the controller) at clip
  // time `clipTime`.
  void Sample(int state, float clipTime, int side);
  // Mixes side 1 over side 0 by `crossFade`, then the layer over the layers before by
  // `weight` (1 replaces them).
  void CommitLayer(float crossFade, float weight);
  void Write(SceneObject& root);

 private:
  struct Binding {
    std::string path;
    const AnimatableProperty* property = nullptr;
    Ref<SceneObject> object;
    Ref<Component> component;
    glm::vec4 rest{0.0f};
    bool resolved = false;
    int retryIn = 0;
    // Scratch of the current layer and frame.
    glm::vec4 side[2]{glm::vec4(0.0f), glm::vec4(0.0f)};
    std::uint8_t sideMask[2]{0, 0};
    std::uint8_t mask = 0;
    std::uint32_t layerStamp = 0;
    std::uint32_t frameStamp = 0;
    glm::vec4 value{0.0f};
    // What Write last set, and the rotation that left on the transform (a localRotation
    // binding compares it instead of reading the Euler angles back).
    glm::vec4 written{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasWritten = false;
  };
  struct TrackUse {
    int track;
    int binding;
  };
  struct StateTracks {
    const AnimationClip* clip = nullptr;
    std::uint32_t version = 0;
    std::vector<TrackUse> uses;
  };

  int FindOrAdd(const std::string& path, const AnimatableProperty* property);
  void Resolve(Binding& binding, SceneObject& root);
  // The live target of a binding (SceneObject or Component), or null.
  void* Target(Binding& binding, SceneObject& root);
  static void WriteTo(Binding& binding, void* target);

  std::vector<Binding> bindings_;
  std::vector<StateTracks> states_;
  std::vector<int> layerTouched_;
  std::vector<int> frameTouched_;
  std::uint32_t layerStamp_ = 0;
  std::uint32_t frameStamp_ = 0;
  bool built_ = false;
};

}  // namespace engine
