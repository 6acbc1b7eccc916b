/*
 * Prepares keyframed clips for playing and picks out the timed events that fall due. A read ends
 * in Prepare, which rewrites tangents for the interpolation mode, ties each track's curves to the
 * channels of a registered property, sorts the events and works out the duration. Problems are
 * gathered rather than thrown, and one bad track does not stop the others. CollectEvents builds on
 * the result: it needs the sorted events and a duration above zero.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animatable_properties.h"
#include "engine/animation/read_problems.h"
#include "engine/engine.h"

namespace engine {

namespace {

// Member pointers rather than addresses of curves: they stay valid when a track is copied or its
// vector grows.
constexpr std::array<AnimationCurve AnimationTrack::*, 4> kChannelCurves = {
    &AnimationTrack::x, &AnimationTrack::y, &AnimationTrack::z, &AnimationTrack::w};
constexpr const char* kChannelNames[4] = {"x", "y", "z", "w"};
constexpr AnimationCurve AnimationTrack::*kAllCurves[] = {&AnimationTrack::curve,
                                                          &AnimationTrack::x, &AnimationTrack::y,
                                                          &AnimationTrack::z, &AnimationTrack::w};

int ChannelOfSuffix(char c) {
  switch (c) {
    case 'x':
      return 0;
    case 'y':
      return 1;
    case 'z':
      return 2;
    case 'w':
      return 3;
    default:
      return -1;
  }
}

std::string ChannelList(int channels) {
  std::string out;
  for (int c = 0; c < channels; ++c) {
    out += c == 0 ? "" : (c + 1 == channels ? " and " : ", ");
    out += std::string("\"") + kChannelNames[c] + "\"";
  }
  return out;
}

// Keys (0 s, 0) and (0.5 s, -110) get a slope of -220 on the two tangents that face each other.
// Keys at the same time get 0 instead of a division by zero.
void MakeLinear(AnimationCurve& curve) {
  for (std::size_t i = 0; i + 1 < curve.keys.size(); ++i) {
    Keyframe& a = curve.keys[i];
    Keyframe& b = curve.keys[i + 1];
    const float dt = b.time - a.time;
    const float slope = dt > 0 ? (b.value - a.value) / dt : 0.0f;
    a.outTangent = slope;
    b.inTangent = slope;
  }
}

void MakeStepped(AnimationCurve& curve) {
  for (Keyframe& k : curve.keys) {
    k.inTangent = std::numeric_limits<float>::infinity();
    k.outTangent = std::numeric_limits<float>::infinity();
  }
}

// Finds the track's property, picking one channel for names like "color.w".
const AnimatableProperty* FindProperty(const AnimatableProperties& registry,
                                       const AnimationTrack& t, int& pickedChannel) {
  // The full name is tried first, so a registered name that itself ends in ".x" wins over the
  // channel suffix.
  pickedChannel = -1;
  if (const AnimatableProperty* p = registry.Find(t.component, t.property))
    return p;
  const std::size_t dot = t.property.rfind('.');
  // Exactly one character may follow the last dot: "color.w" has its dot at index 5 and a size of
  // 7.
  if (dot == std::string::npos || dot + 2 != t.property.size())
    return nullptr;
  const int channel = ChannelOfSuffix(t.property.back());
  const AnimatableProperty* p = registry.Find(t.component, t.property.substr(0, dot));
  if (channel < 0 || p == nullptr || channel >= p->channels)
    return nullptr;
  pickedChannel = channel;
  return p;
}

std::string UnknownPropertyMessage(const AnimatableProperties& registry, const AnimationTrack& t) {
  const std::string known = registry.NamesOf(t.component);
  if (t.component.empty()) {
    return "no animatable property '" + t.property + "' of the object itself (" + known +
           "; name a \"component\" for others)";
  }
  if (known.empty())
    return "component '" + t.component + "' has no animatable properties";
  return "no animatable property '" + t.property + "' on component '" + t.component +
         "' (it has: " + known + ")";
}

// Matches the curves of track `t` to the channels of its property.
void MatchChannels(AnimationTrack& t, int picked, const std::string& at,
                   std::vector<ReadError>& problems) {
  // Needs t.target to be set. The early returns after a problem leave the mask 0, by which Prepare
  // knows that the match failed.
  const AnimatableProperty& p = *t.target;
  const bool single = picked >= 0 || p.channels == 1;
  bool anyChannelCurve = false;
  for (int c = 0; c < 4; ++c)
    anyChannelCurve = anyChannelCurve || !(t.*kChannelCurves[c]).empty();
  if (single) {
    if (anyChannelCurve || t.curve.empty()) {
      problems.push_back(
          {at + ".curve", "'" + t.property + "' is one channel: give its keys in \"curve\""});
      return;
    }
    // "color.w" gives channel 3 and mask 8; a one-channel property gives channel 0 and mask 1.
    const int channel = picked >= 0 ? picked : 0;
    t.channelCurves[channel] = &AnimationTrack::curve;
    t.mask = static_cast<std::uint8_t>(1u << channel);
    return;
  }
  if (!t.curve.empty() || !anyChannelCurve) {
    problems.push_back({at, "'" + t.property + "' has " + std::to_string(p.channels) +
                                " channels: give its keys in " + ChannelList(p.channels)});
    return;
  }
  for (int c = 0; c < 4; ++c) {
    if ((t.*kChannelCurves[c]).empty())
      continue;
    if (c >= p.channels) {
      problems.push_back({at + "." + kChannelNames[c],
                          "'" + t.property + "' has no channel \"" + kChannelNames[c] + "\""});
      continue;
    }
    t.channelCurves[c] = kChannelCurves[c];
    t.mask = static_cast<std::uint8_t>(t.mask | (1u << c));
  }
  if (p.blend == PropertyBlend::Rotation)
    t.mask = p.allChannels();  // written whole: missing angles hold the rest pose
}

}  // namespace

// target, channelCurves and mask are left out because they are derived: Prepare fills them in
// after a read.
void AnimationTrack::reflect(Visitor& v) {
  v("path", path);
  v("component", component);
  v("property", property);
  v("interpolation", interpolation);
  v("curve", curve);
  v("x", x);
  v("y", y);
  v("z", z);
  v("w", w);
}

void ClipEvent::reflect(Visitor& v) {
  v("time", time);
  v("call", call);
  v("float", floatArg);
  v("int", intArg);
  v("string", stringArg);
  v("bool", boolArg);
}

// An argument kind without a case here, such as Object, yields an empty CallArgument.
CallArgument ClipEvent::ArgumentFor(ArgKind kind) const {
  switch (kind) {
    case ArgKind::Bool:
      return CallArgument::Of(boolArg);
    case ArgKind::Int:
      return CallArgument::Of(static_cast<int>(intArg));
    case ArgKind::Float:
      return CallArgument::Of(floatArg);
    case ArgKind::String:
      return CallArgument::Of(stringArg);
    default:
      return CallArgument{};
  }
}

void AnimationClip::reflect(Visitor& v) {
  v("length", length);
  v("loop", loop);
  v("tracks", tracks);
  v("events", events);
  // Writing stops here, so saving a clip neither sorts its events nor raises its version.
  if (!v.reading())
    return;
  if (const Engine* engine = v.engine()) {
    ReportReadProblems(v, Prepare(engine->animatableProperties()));
  } else {
    ReportReadProblem(v,
                      "an animation clip needs an engine to find its properties in (read it "
                      "through the asset database)");
  }
}

std::vector<ReadError> AnimationClip::Prepare(const AnimatableProperties& properties) {
  std::vector<ReadError> problems;
  float lastTime = 0;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    AnimationTrack& t = tracks[i];
    const std::string at = "$.tracks[" + std::to_string(i) + "]";
    // Reset on each run, so a repeated Prepare keeps nothing from an earlier match.
    t.target = nullptr;
    t.channelCurves = {};
    t.mask = 0;
    // The modes overwrite the tangents in the keys themselves, so a later Prepare with "authored"
    // finds the computed tangents, not the ones first given.
    if (t.interpolation == "linear") {
      for (auto curve : kAllCurves)
        MakeLinear(t.*curve);
    } else if (t.interpolation == "step") {
      for (auto curve : kAllCurves)
        MakeStepped(t.*curve);
    } else if (t.interpolation != "authored") {
      problems.push_back(
          {at + ".interpolation",
           "expected \"authored\", \"linear\" or \"step\", found \"" + t.interpolation + "\""});
    }
    // Takes the last key as the latest, so keys must be in time order. This runs before the
    // property lookup, so a track that matches nothing still counts towards the length.
    for (auto curve : kAllCurves) {
      if (!(t.*curve).empty())
        lastTime = std::max(lastTime, (t.*curve).keys.back().time);
    }
    if (t.property.empty()) {
      problems.push_back({at + ".property", "expected the name of the property to animate"});
      continue;
    }
    int picked = -1;
    t.target = FindProperty(properties, t, picked);
    if (t.target == nullptr) {
      problems.push_back({at + ".property", UnknownPropertyMessage(properties, t)});
      continue;
    }
    MatchChannels(t, picked, at, problems);
    if (t.mask == 0)
      t.target = nullptr;
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string at = "$.events[" + std::to_string(i) + "]";
    if (events[i].call.empty())
      problems.push_back({at + ".call", "expected the name of the operation to call"});
    // Written as a negation so that NaN is reported too.
    if (!(events[i].time >= 0))
      problems.push_back({at + ".time", "an event time cannot be negative"});
    lastTime = std::max(lastTime, events[i].time);
  }
  if (!(length >= 0)) {
    problems.push_back({"$.length", "a clip length cannot be negative"});
    length = 0;
  }
  if (length > 0) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].time > length) {
        problems.push_back(
            {"$.events[" + std::to_string(i) + "].time",
             "the event is past the end of the clip (" + std::to_string(length) + " s)"});
      }
    }
  }
  // Sorted only after the checks, so the indices in the messages match the order the events were
  // given in. The sort is stable, so events at the same time keep that order.
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  // With length 0, a last key at 0.5 and an event at 0.8 give 0.8. The lower bound also keeps
  // CollectEvents from dividing by zero.
  duration_ = std::max(length > 0 ? length : lastTime, kMinClipLength);
  prepared_ = true;
  ++version_;
  return problems;
}

void AnimationClip::CollectEvents(double from, double to, bool looping,
                                  std::vector<const ClipEvent*>& out) const {
  if (events.empty() || !(to > from))
    return;
  if (!looping) {
    for (const ClipEvent& e : events) {
      // The range leaves out `from` and includes `to`, so calls that each continue where the last
      // one ended take an event at the seam once.
      if (from < e.time && e.time <= to)
        out.push_back(&e);
    }
    return;
  }
  const double len = duration_;
  // A negative `from`, which is what it takes to catch an event at time 0, starts at loop 0 and
  // not at loop -1.
  const double firstLoop = std::max(0.0, std::floor(from / len));
  // With a duration of 0.5, from 0.4 to 1.2 spans loops 0 to 2: an event at 0.5 falls at 0.5, 1.0
  // and 1.5, and the first two are appended. A long jump stops after four loops.
  const double lastLoop = std::min(std::floor(to / len), firstLoop + 3);
  for (double loopIndex = firstLoop; loopIndex <= lastLoop; ++loopIndex) {
    const double start = loopIndex * len;
    for (const ClipEvent& e : events) {
      const double t = start + e.time;
      if (from < t && t <= to)
        out.push_back(&e);
    }
  }
}

}  // namespace engine
