/*
 * Implements the reading, checking and name lookup of animator controllers. The reflect methods
 * pass each field to a Visitor under its JSON key, and when the visitor is reading, the
 * controller's own reflect ends by running Prepare and handing its problems on. Prepare first
 * resolves the parameters, then walks the layers, turning the names in default states, transitions
 * and conditions into indices. It does not stop at the first problem but collects them all, each
 * with its JSON path. The indices are positions in the vectors, so Prepare has to run again after
 * parameters, layers or states are added, removed or reordered.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>

#include "engine/animation/read_problems.h"

namespace engine {

namespace {

struct ModeName {
  const char* name;
  ConditionMode mode;
};
// PrepareTransitions looks up a condition's mode here; its message for an unknown mode repeats
// these names, so a new mode has to be added in both places, and in ModeFits and ModesFor.
constexpr ModeName kModes[] = {
    {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
    {"equals", ConditionMode::Equals},   {"notEquals", ConditionMode::NotEquals},
    {"true", ConditionMode::True},       {"false", ConditionMode::False},
    {"trigger", ConditionMode::Trigger},
};

// Decides by the parameter's type which tests make sense: numbers compare by order, but only ints
// also by equality, while bools and triggers have tests of their own that are not interchangeable.
bool ModeFits(ConditionMode mode, ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
             mode == ConditionMode::Equals || mode == ConditionMode::NotEquals;
    case ParameterType::Bool:
      return mode == ConditionMode::True || mode == ConditionMode::False;
    case ParameterType::Trigger:
      return mode == ConditionMode::Trigger;
  }
  return false;
}

// The wording for the error message; it has to agree with what ModeFits accepts.
const char* ModesFor(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "greater or less";
    case ParameterType::Int:
      return "greater, less, equals or notEquals";
    case ParameterType::Bool:
      return "true or false";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "";
}

// Matches whole segments only: with '/' the prefix "Body/Upper" covers "Body/Upper" and
// "Body/Upper/Arm" but not "Body/UpperArm". An empty prefix covers everything.
bool StartsWithSegment(std::string_view text, std::string_view prefix, char separator) {
  if (prefix.empty() || text == prefix)
    return true;
  // The size test comes first, so that reading the character just after the prefix stays within
  // the text.
  return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix &&
         text[prefix.size()] == separator;
}

// Builds one step of a problem's path: "$", "layers" and 1 give "$.layers[1]".
std::string Indexed(const std::string& at, const char* member, std::size_t i) {
  return at + "." + member + "[" + std::to_string(i) + "]";
}

}  // namespace

const char* ParameterTypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

void AnimatorParameter::reflect(Visitor& v) {
  v("name", name);
  v("type", typeName);
  // The type has to be visited before this point, because it decides which field "default" is read
  // into. An unknown type takes the float branch and is reported later by Prepare; a trigger has
  // no default at all.
  if (typeName == "bool") {
    v("default", defaultBool);
  } else if (typeName == "int") {
    v("default", defaultInt);
  } else if (typeName != "trigger") {
    v("default", defaultFloat);
  }
}

void AnimatorCondition::reflect(Visitor& v) {
  v("parameter", parameter);
  v("mode", modeName);
  v("threshold", threshold);
}

void AnimatorTransition::reflect(Visitor& v) {
  v("to", to);
  v("conditions", conditions);
  v("hasExitTime", hasExitTime);
  v("exitTime", exitTime);
  v("duration", duration);
  v("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorState::reflect(Visitor& v) {
  v("name", name);
  v("clip", clip);
  v("speed", speed);
  v("overrideLoop", overrideLoop);
  v("loop", loop);
  v("behaviours", behaviours);
  v("transitions", transitions);
}

// With the override set the clip is not consulted, so a state can also switch off the loop of a
// looping clip. Without a clip the state does not loop.
bool AnimatorState::looping() const {
  if (overrideLoop)
    return loop;
  const AnimationClip* c = clip.Get();
  return c != nullptr && c->loop;
}

float AnimatorState::length() const {
  const AnimationClip* c = clip.Get();
  return c != nullptr ? c->duration() : 1.0f;
}

void TrackMaskEntry::reflect(Visitor& v) {
  v("path", path);
  v("property", property);
}

// Both parts have to match, and an empty part matches anything. An entry with path "Body" and
// property "color" owns "color.r" on "Body/Arm", but not "colorScale" there.
bool TrackMaskEntry::Owns(std::string_view trackPath, std::string_view trackProperty) const {
  return StartsWithSegment(trackPath, path, '/') && StartsWithSegment(trackProperty, property, '.');
}

void AnimatorLayer::reflect(Visitor& v) {
  v("name", name);
  v("weight", weight);
  v("mask", mask);
  v("defaultState", defaultState);
  v("states", states);
  v("anyStateTransitions", anyStateTransitions);
}

// Returns the first match, which Prepare relies on to detect duplicates.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName)
      return static_cast<int>(i);
  }
  return -1;
}

bool AnimatorLayer::Owns(std::string_view trackPath, std::string_view trackProperty) const {
  // Needed because the loop below would find no owner in an empty mask and refuse every track.
  if (mask.empty())
    return true;
  for (const TrackMaskEntry& e : mask) {
    if (e.Owns(trackPath, trackProperty))
      return true;
  }
  return false;
}

void AnimatorController::reflect(Visitor& v) {
  v("parameters", parameters);
  v("layers", layers);
  // Runs only after both lists are visited, since conditions in the layers refer to parameters by
  // name. Visitors that do not read leave the indices and the version alone.
  if (v.reading())
    ReportReadProblems(v, Prepare());
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<ReadError> AnimatorController::Prepare() {
  std::vector<ReadError> problems;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    AnimatorParameter& p = parameters[i];
    const std::string at = Indexed("$", "parameters", i);
    // The search returns the first holder of a name, so only later duplicates are reported: with
    // "Speed" at 0 and 2, entry 2 finds 0 and is the one named.
    if (p.name.empty()) {
      problems.push_back({at + ".name", "expected the parameter's name"});
    } else if (FindParameter(p.name) != static_cast<int>(i)) {
      problems.push_back({at + ".name", "a second parameter named '" + p.name + "'"});
    }
    if (p.typeName == "float") {
      p.type = ParameterType::Float;
    } else if (p.typeName == "int") {
      p.type = ParameterType::Int;
    } else if (p.typeName == "bool") {
      p.type = ParameterType::Bool;
    } else if (p.typeName == "trigger") {
      p.type = ParameterType::Trigger;
    } else {
      // The type keeps its earlier value here, Float unless something else set it.
      problems.push_back({at + ".type",
                          "expected \"float\", \"int\", \"bool\" or \"trigger\", "
                          "found \"" +
                              p.typeName + "\""});
    }
  }
  if (layers.empty())
    problems.push_back({"$.layers", "a controller needs at least one layer"});
  // Starts from zero so that repeated calls do not add up. Layers with 2 and 3 states get
  // firstState 0 and 2, and a total of 5.
  stateCount_ = 0;
  for (std::size_t li = 0; li < layers.size(); ++li) {
    AnimatorLayer& layer = layers[li];
    const std::string at = Indexed("$", "layers", li);
    layer.firstState = stateCount_;
    stateCount_ += static_cast<int>(layer.states.size());
    // Unlike parameters and states, a layer may go without a name, and several unnamed layers are
    // not duplicates.
    if (!layer.name.empty() && FindLayer(layer.name) != static_cast<int>(li))
      problems.push_back({at + ".name", "a second layer named '" + layer.name + "'"});
    // Written as a negated range so that NaN, which fails every comparison, is reported too.
    if (!(layer.weight >= 0 && layer.weight <= 1))
      problems.push_back({at + ".weight", "a layer weight lies from 0 to 1"});
    if (layer.states.empty())
      problems.push_back({at + ".states", "a layer needs at least one state"});
    for (std::size_t si = 0; si < layer.states.size(); ++si) {
      const AnimatorState& s = layer.states[si];
      const std::string sat = Indexed(at, "states", si);
      if (s.name.empty()) {
        problems.push_back({sat + ".name", "expected the state's name"});
      } else if (layer.FindState(s.name) != static_cast<int>(si)) {
        problems.push_back({sat + ".name", "a second state named '" + s.name + "' in this layer"});
      }
      // The negated comparison catches negative numbers and NaN, the second test infinity.
      if (!(s.speed >= 0) || !std::isfinite(s.speed))
        problems.push_back({sat + ".speed", "a state speed is a number of at least 0"});
    }
    // Resets the result of an earlier call; the first state also remains the default when the
    // named one is not found.
    layer.defaultIndex = 0;
    if (!layer.defaultState.empty()) {
      const int found = layer.FindState(layer.defaultState);
      if (found < 0) {
        problems.push_back({at + ".defaultState",
                            "no state '" + layer.defaultState + "' in layer '" + layer.name + "'"});
      } else {
        layer.defaultIndex = found;
      }
    }
    // Checking conditions needs the resolved parameter types, so this has to come after the
    // parameter loop at the top.
    for (std::size_t si = 0; si < layer.states.size(); ++si) {
      PrepareTransitions(layer.states[si].transitions, layer,
                         Indexed(at, "states", si) + ".transitions", false, problems);
    }
    PrepareTransitions(layer.anyStateTransitions, layer, at + ".anyStateTransitions", true,
                       problems);
  }
  // Set even when problems were found: it tells that the names were processed, not that the
  // controller is free of errors. Callers have to look at the returned list.
  prepared_ = true;
  ++version_;
  return problems;
}

// Targets are looked up in the given layer only, so a transition cannot lead into another layer.
// The list belongs to that same layer; its elements are changed in place, but the states must not
// be added to or moved here.
void AnimatorController::PrepareTransitions(std::vector<AnimatorTransition>& list,
                                            const AnimatorLayer& layer, const std::string& at,
                                            bool anyState, std::vector<ReadError>& problems) {
  // The parameter names joined for the error message, such as "Open, Speed, Hit".
  std::string known;
  for (const AnimatorParameter& p : parameters)
    known += (known.empty() ? "" : ", ") + p.name;
  for (std::size_t ti = 0; ti < list.size(); ++ti) {
    AnimatorTransition& t = list[ti];
    const std::string tat = at + "[" + std::to_string(ti) + "]";
    // Stays -1 when the name is empty or unknown, and either case is reported.
    t.target = layer.FindState(t.to);
    if (t.to.empty()) {
      problems.push_back({tat + ".to", "expected the name of the state to go to"});
    } else if (t.target < 0) {
      problems.push_back({tat + ".to", "no state '" + t.to + "' in layer '" + layer.name + "'"});
    }
    if (!(t.duration >= 0))
      problems.push_back({tat + ".duration", "a cross-fade duration cannot be negative"});
    if (!(t.exitTime >= 0))
      problems.push_back({tat + ".exitTime", "an exit time cannot be negative"});
    // An exit time alone is enough to hold a transition back, so an empty condition list is
    // accepted with it.
    if (t.conditions.empty() && !t.hasExitTime) {
      problems.push_back({tat, std::string("a transition needs conditions") +
                                   (anyState ? "" : " or an exit time") +
                                   ", otherwise it fires at once every frame"});
    }
    for (std::size_t ci = 0; ci < t.conditions.size(); ++ci) {
      AnimatorCondition& c = t.conditions[ci];
      const std::string cat = Indexed(tat, "conditions", ci);
      c.parameterIndex = FindParameter(c.parameter);
      if (c.parameterIndex < 0) {
        problems.push_back({cat + ".parameter", "no parameter '" + c.parameter +
                                                    "' in this controller (it has: " +
                                                    (known.empty() ? "none" : known) + ")"});
      }
      // An unknown name leaves the condition's mode as it was, so this flag is what tells a match
      // from a leftover value.
      bool modeKnown = false;
      for (const ModeName& m : kModes) {
        if (c.modeName == m.name) {
          c.mode = m.mode;
          modeKnown = true;
        }
      }
      if (!modeKnown) {
        problems.push_back({cat + ".mode",
                            "expected \"greater\", \"less\", \"equals\", \"notEquals\", \"true\", "
                            "\"false\" or \"trigger\", found \"" +
                                c.modeName + "\""});
      } else if (c.parameterIndex >= 0) {
        // The fit is checked only once both mode and parameter are found, as there is no type to
        // compare with otherwise. For "equals" on a float named Speed the message ends in "(use
        // greater or less)".
        const AnimatorParameter& p = parameters[static_cast<std::size_t>(c.parameterIndex)];
        if (!ModeFits(c.mode, p.type)) {
          problems.push_back({cat + ".mode", "'" + c.modeName + "' does not apply to " +
                                                 ParameterTypeName(p.type) + " parameter '" +
                                                 p.name + "' (use " + ModesFor(p.type) + ")"});
        }
      }
    }
  }
}

}  // namespace engine
