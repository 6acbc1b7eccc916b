#pragma once
// Animator controllers: the parameters and the layered state machines an Animator plays.
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Open", "type": "bool", "default": false},
//                   {"name": "Speed", "type": "float", "default": 1},
//                   {"name": "Hit", "type": "trigger"}],
//    "layers": [{
//      "name": "Base", "defaultState": "Closed",
//      "states": [
//        {"name": "Closed", "clip": "@animation/clips/closed",
//         "transitions": [{"to": "Open", "duration": 0.2,
//                          "conditions": [{"parameter": "Open", "mode": "true"}]}]},
//        {"name": "Open", "clip": "@animation/clips/open", "speed": 1.5,
//         "behaviours": [{"type": "ResetBoolsOnExit", "names": ["Open"]}]}],
//      "anyStateTransitions": [{"to": "Closed", "canTransitionToSelf": false,
//                               "conditions": [{"parameter": "Hit", "mode": "trigger"}]}]},
//      {"name": "Upper", "weight": 1, "mask": [{"path": "Body/Upper"}], "states": [...]}]}
//
// Reading prepares the controller (names become indices); a transition to a missing
// state, a condition on an unknown parameter and the like are reported with their JSON
// path. A controller built in code is prepared by calling Prepare() before use.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_behaviour.h"
#include "engine/content/asset_ref.h"
#include "engine/content/json_reader.h"

namespace engine {

enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };
// "greater" / "less" / "equals" / "notEquals" compare numbers with the threshold;
// "true" / "false" test bools; "trigger" tests (and the transition consumes) a trigger.
enum class ConditionMode : std::uint8_t { Greater, Less, Equals, NotEquals, True, False, Trigger };

[[nodiscard]] const char* ParameterTypeName(ParameterType type);

// "type": "float", "int", "bool" or "trigger"; "default" is a number or a boolean to
// match (triggers start unset).
struct AnimatorParameter {
  std::string name;
  std::string typeName = "float";
  float defaultFloat = 0;
  std::int32_t defaultInt = 0;
  bool defaultBool = false;

  void reflect(Visitor& v);
  ParameterType type = ParameterType::Float;  // from typeName, by Prepare
};

struct AnimatorCondition {
  std::string parameter;
  std::string modeName;
  float threshold = 0;

  void reflect(Visitor& v);
  int parameterIndex = -1;  // by Prepare
  ConditionMode mode = ConditionMode::True;
};

// A transition fires when all its conditions hold and, with `hasExitTime`, when the
// playing state's normalised time passes `exitTime` (below 1: in every loop; from 1:
// once). `duration` is the cross-fade in seconds (0 cuts). `canTransitionToSelf` is
// for any-state transitions: false skips it while its target plays.
struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
  bool canTransitionToSelf = true;

  void reflect(Visitor& v);
  int target = -1;  // state index in the layer, by Prepare
};

// `loop` replaces the clip's own loop flag when `overrideLoop` is set. A state without
// a clip plays nothing and lasts one second (for exit times).
struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  float speed = 1;
  bool overrideLoop = false;
  bool loop = false;
  std::vector<BehaviourSlot> behaviours;
  std::vector<AnimatorTransition> transitions;

  void reflect(Visitor& v);
  [[nodiscard]] bool looping() const;
  // Seconds of one play through, state speed not applied.
  [[nodiscard]] float length() const;
};

// A layer owns the tracks below `path` (the object and its descendants; "" is the
// whole tree), or only `property` of them when it is given.
struct TrackMaskEntry {
  std::string path;
  std::string property;

  void reflect(Visitor& v);
  [[nodiscard]] bool Owns(std::string_view trackPath, std::string_view trackProperty) const;
};

// Layers are mixed in order, each over the ones before with its weight (the first
// layer always counts fully). With a mask, a layer only drives the tracks it owns.
struct AnimatorLayer {
  std::string name;
  float weight = 1;
  std::vector<TrackMaskEntry> mask;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  void reflect(Visitor& v);
  [[nodiscard]] int FindState(std::string_view stateName) const;  // -1 when absent
  [[nodiscard]] bool Owns(std::string_view trackPath, std::string_view trackProperty) const;

  int defaultIndex = 0;  // by Prepare
  int firstState = 0;    // index of its first state among all states of the controller
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // A read ends with Prepare; its problems go to the reader.
  void reflect(Visitor& v);
  // Turns names into indices and checks everything that spans fields. Returns what is
  // wrong (paths from "$", the controller).
  std::vector<ReadError> Prepare();
  [[nodiscard]] bool prepared() const { return prepared_; }
  // Changes with every Prepare (animators using the controller start afresh).
  [[nodiscard]] std::uint32_t version() const { return version_; }

  [[nodiscard]] int FindParameter(std::string_view name) const;  // -1 when absent
  [[nodiscard]] int FindLayer(std::string_view name) const;      // -1 when absent
  [[nodiscard]] int stateCount() const { return stateCount_; }
  // True the first time `key` is asked for: animators warn once per controller and name.
  bool FirstTimeWarned(const std::string& key) const { return warned_.insert(key).second; }

 private:
  void PrepareTransitions(std::vector<AnimatorTransition>& list, const AnimatorLayer& layer,
                          const std::string& at, bool anyState, std::vector<ReadError>& problems);
  bool prepared_ = false;
  std::uint32_t version_ = 0;
  int stateCount_ = 0;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
