#pragma once
// Animation clips: keyframed tracks over an object tree, and timed calls.
//
//   {"type": "AnimationClip", "length": 0.5, "loop": false,
//    "tracks": [
//      {"path": "Lid", "property": "localRotation", "interpolation": "linear",
//       "x": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -110}]}},
//      {"path": "Glow", "component": "Image", "property": "color.w",
//       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}}],
//    "events": [{"time": 0.5, "call": "PlaySound", "string": "chest_open"}]}
//
// Reading a clip prepares it (tracks are matched to the reading engine's animatable
// properties); what is wrong is reported with the JSON path. A clip built in code is
// prepared by calling Prepare() before an animator plays it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/json_reader.h"
#include "engine/content/operations.h"
#include "engine/core/curve.h"

namespace engine {

class AnimatableProperties;
struct AnimatableProperty;

// The shortest clip: a clip of one pose still lasts a frame, so normalised times exist.
inline constexpr float kMinClipLength = 1.0f / 60.0f;

// One property of one object below the animator. `path` is relative to the animator's
// object ("" is the object itself, "Body/Head" a descendant); `component` is the content
// name of the component type owning the property ("" for the object's own properties).
// A one-channel property (or one channel picked with a suffix, "color.w") has its keys
// in `curve`; others in x, y, z, w. A channel without keys is left as it is, except in
// rotations, which are written whole (angles without keys hold the rest pose).
// `interpolation`: "authored" (the keys' tangents), "linear" (straight segments between
// keys) or "step" (each key's value holds until the next key).
struct AnimationTrack {
  std::string path;
  std::string component;
  std::string property;
  std::string interpolation = "authored";
  AnimationCurve curve;
  AnimationCurve x;
  AnimationCurve y;
  AnimationCurve z;
  AnimationCurve w;

  void reflect(Visitor& v);

  // Filled by AnimationClip::Prepare: the property (null when it could not be matched)
  // and, per property channel, the curve driving it (null: not animated).
  const AnimatableProperty* target = nullptr;
  std::array<AnimationCurve AnimationTrack::*, 4> channelCurves{};
  std::uint8_t mask = 0;  // channels written
};

// A call at a time of the clip: the named operation of the first component of the
// animated object whose type has it. The operation's argument kind picks which constant
// is passed ("float", "int", "string" or "bool").
struct ClipEvent {
  float time = 0;
  std::string call;
  float floatArg = 0;
  std::int32_t intArg = 0;
  std::string stringArg{};
  bool boolArg = false;

  void reflect(Visitor& v);
  [[nodiscard]] CallArgument ArgumentFor(ArgKind kind) const;
};

struct AnimationClip {
  // Seconds; 0 takes the time of the last key or event.
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<ClipEvent> events;

  // A read ends with Prepare; its problems go to the reader.
  void reflect(Visitor& v);
  // Matches tracks to `properties` (which must outlive the clip's use), applies
  // interpolation modes, sorts events, works out the length. Returns what is wrong (paths
  // from "$", the clip); tracks that could not be matched are skipped when playing.
  std::vector<ReadError> Prepare(const AnimatableProperties& properties);
  [[nodiscard]] bool prepared() const { return prepared_; }
  // Changes with every Prepare (animators playing the clip rebuild their bindings).
  [[nodiscard]] std::uint32_t version() const { return version_; }
  // The playing length in seconds (never below kMinClipLength).
  [[nodiscard]] float duration() const { return duration_; }

  // Appends the events whose time lies in (from, to] of the play time (seconds since
  // the clip started, not wrapped; a looping clip repeats its events every loop, at most
  // four loops per call). Events come in time order.
  void CollectEvents(double from, double to, bool looping,
                     std::vector<const ClipEvent*>& out) const;

 private:
  bool prepared_ = false;
  std::uint32_t version_ = 0;
  float duration_ = kMinClipLength;
};

}  // namespace engine
