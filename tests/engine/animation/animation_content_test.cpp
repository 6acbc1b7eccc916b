// Animation content: clips and controllers read from JSON, and the messages content
// authors get for what is wrong in them.

#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "engine/core/math.h"

namespace fs_test {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;

// Follows names in the JSON to what they become once loaded: property names to registry entries,
// state and parameter names to indices, and asset references to the loaded objects. The input
// lists keys and events out of time order, so the checks on the first key and first event also
// cover sorting.
TEST(AnimationContent, LoadsAControllerAndItsClipsFromJson) {
  AnimatorFixture f;
  f.Write("anim/lid", R"({"type": "AnimationClip", "loop": true, "tracks": [
      {"path": "Lid", "property": "localRotation",
       "x": {"keys": [{"time": 0.8, "value": -110}, {"time": 0, "value": 0}]}},
      {"path": "Lid", "component": "Lamp", "property": "tint.w",
       "curve": {"keys": [{"time": 0, "value": 1}]}}],
      "events": [{"time": 0.5, "call": "Say", "string": "creak"}, {"time": 0.1, "call": "Flash"}]})");
  // The state Opening comes second and names its target Shut, which comes first, so neither the
  // default state nor the transition target can pass by an index left at the wrong end of the
  // list.
  f.Write("anim/chest", R"({"type": "AnimatorController",
      "parameters": [{"name": "Open", "type": "bool", "default": true},
                     {"name": "Coins", "type": "int", "default": 3}],
      "layers": [{"name": "Base", "defaultState": "Opening", "states": [
        {"name": "Shut"},
        {"name": "Opening", "clip": "@anim/lid", "speed": 2,
         "behaviours": [{"type": "Journal", "tag": "!"}],
         "transitions": [{"to": "Shut", "duration": 0.3, "hasExitTime": true, "exitTime": 0.9,
                          "conditions": [{"parameter": "Coins", "mode": "greater", "threshold": 2}]}]}],
        "anyStateTransitions": [{"to": "Shut", "canTransitionToSelf": false,
                                 "conditions": [{"parameter": "Open", "mode": "false"}]}]}]})");
  // Stops the test on any content error, since the lookups below would otherwise fail for a reason
  // already reported.
  ASSERT_TRUE(f.LoadClean());

  const auto* clip = f.assets.Find<AnimationClip>("anim/lid");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->prepared());
  EXPECT_FLOAT_EQ(clip->duration(), 0.8f);  // no length: the last key
  EXPECT_TRUE(clip->loop);
  ASSERT_EQ(clip->tracks.size(), 2U);
  // The same pointer is expected, not an equal entry: a track refers to the engine's own
  // registration. The empty component name stands for the object itself.
  EXPECT_EQ(clip->tracks[0].target, f.engine.animatableProperties().Find("", "localRotation"));
  EXPECT_EQ(clip->tracks[0].x.keys.front().time, 0);  // keys read in time order
  EXPECT_EQ(clip->tracks[1].target, f.engine.animatableProperties().Find("Lamp", "tint"));
  // The suffix in "tint.w" picks one channel of the four: x is bit 0, so w is bit 3, 0b1000. The
  // target is still the whole tint property.
  EXPECT_EQ(clip->tracks[1].mask, 0b1000);
  ASSERT_EQ(clip->events.size(), 2U);
  EXPECT_EQ(clip->events[0].call, "Flash");  // sorted by time
  EXPECT_EQ(clip->events[1].stringArg, "creak");

  const auto* c = f.assets.Find<AnimatorController>("anim/chest");
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->prepared());
  ASSERT_EQ(c->parameters.size(), 2U);
  EXPECT_EQ(c->parameters[0].type, engine::ParameterType::Bool);
  EXPECT_TRUE(c->parameters[0].defaultBool);
  EXPECT_EQ(c->parameters[1].defaultInt, 3);
  const engine::AnimatorLayer& layer = c->layers.at(0);
  // Opening is the second state in the list, hence index 1.
  EXPECT_EQ(layer.defaultIndex, 1);
  const engine::AnimatorState& opening = layer.states.at(1);
  // The "@anim/lid" reference leads to the very clip that Find returned, not to a second copy.
  EXPECT_EQ(opening.clip.Get(), clip);
  EXPECT_FLOAT_EQ(opening.speed, 2);
  // The state's JSON says nothing about looping; the value comes from the clip, which has "loop"
  // set to true.
  EXPECT_TRUE(opening.looping());
  ASSERT_EQ(opening.behaviours.size(), 1U);
  // Behaviours are held through their base type, so the cast proves that the name "Journal"
  // created the type registered for it by the fixture. Only then can its tag be read.
  auto* journal = dynamic_cast<JournalBehaviour*>(opening.behaviours[0].prototype());
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->tag, "!");
  const engine::AnimatorTransition& t = opening.transitions.at(0);
  // Names are resolved to positions: Shut is state 0, and Coins, tested by the condition below, is
  // parameter 1.
  EXPECT_EQ(t.target, 0);
  EXPECT_FLOAT_EQ(t.duration, 0.3f);
  EXPECT_FLOAT_EQ(t.exitTime, 0.9f);
  EXPECT_EQ(t.conditions.at(0).parameterIndex, 1);
  EXPECT_EQ(t.conditions.at(0).mode, engine::ConditionMode::Greater);
  EXPECT_FALSE(layer.anyStateTransitions.at(0).canTransitionToSelf);
  EXPECT_EQ(layer.anyStateTransitions.at(0).conditions.at(0).mode, engine::ConditionMode::False);
}

// Holds bare pointers, so the strings passed in must outlive the check. The callers keep theirs in
// arrays that last for the whole loop.
struct ErrorCase {
  const char* json;
  const char* expected;  // the start of the only error, "file: path: message"
};

// Each case is one asset "bad.json" next to a valid clip "clips/ok".
void ExpectOnlyError(const ErrorCase& c) {
  // Puts the JSON of the case into any failure message, as the cases run in a loop and share the
  // same lines.
  SCOPED_TRACE(c.json);
  AnimatorFixture f;
  // A valid neighbour shows that the one error comes from the bad asset and that a good file
  // beside it adds none.
  f.Write("clips/ok", HoldX(1));
  f.Write("bad", c.json);
  const auto errors = f.Load();
  // Exactly one error is wanted, so a mistake that sets off follow-up errors fails here. The
  // ASSERT leaves only this helper; the loop in the caller goes on to the next case.
  ASSERT_EQ(errors.size(), 1U) << (errors.empty() ? "" : errors[0].ToString());
  // Calling rfind with position 0 can match only at the very start, so this is a prefix test. A
  // case may therefore stop before the end of a long message.
  EXPECT_EQ(errors[0].ToString().rfind(c.expected, 0), 0U) << errors[0].ToString();
}

// A fragment without outer braces, to be joined to a "parameters" list in cases where the layers
// must be valid and only the parameters are wrong.
constexpr const char* kOneState = R"("layers": [{"name": "Base", "states": [{"name": "A"}]}])";

TEST(AnimationContent, ControllerMistakesNameTheirPlace) {
  const std::string one = kOneState;
  const std::string params = R"("parameters": [{"name": "Go", "type": "bool"},
                                             {"name": "Speed", "type": "float"}], )";
  // Places the given transition in state B, the second of two, in a controller with the parameters
  // Go (bool) and Speed (float). That is why the expected paths begin with
  // layers[0].states[1].transitions[0].
  const auto transition = [&](const std::string& t) {
    return R"({"type": "AnimatorController", )" + params +
           R"("layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B", "transitions": [)" +
           t + "]}]}]}";
  };
  // Each row pairs the JSON with the start of its message. A row should contain a single mistake:
  // the "duration": -1 case, for example, has an exit time, as without conditions it would also be
  // reported for lacking both.
  const std::string cases[][2] = {
      {transition(R"({"to": "Bee", "conditions": [{"parameter": "Go", "mode": "true"}]})"),
       "bad.json: $.layers[0].states[1].transitions[0].to: no state 'Bee' in layer 'Base'"},
      {transition(R"({"to": "A", "conditions": [{"parameter": "Og", "mode": "true"}]})"),
       "bad.json: $.layers[0].states[1].transitions[0].conditions[0].parameter: no parameter "
       "'Og' in this controller (it has: Go, Speed)"},
      {transition(R"({"to": "A", "conditions": [{"parameter": "Go", "mode": "greater"}]})"),
       "bad.json: $.layers[0].states[1].transitions[0].conditions[0].mode: 'greater' does not "
       "apply to bool parameter 'Go' (use true or false)"},
      {transition(R"({"to": "A", "conditions": [{"parameter": "Speed", "mode": "equals"}]})"),
       "bad.json: $.layers[0].states[1].transitions[0].conditions[0].mode: 'equals' does not "
       "apply to float parameter 'Speed' (use greater or less)"},
      {transition(R"({"to": "A", "conditions": [{"parameter": "Go", "mode": "yes"}]})"),
       "bad.json: $.layers[0].states[1].transitions[0].conditions[0].mode: expected \"greater\""},
      {transition(R"({"to": "A"})"),
       "bad.json: $.layers[0].states[1].transitions[0]: a transition needs conditions or an exit "
       "time"},
      {transition(R"({"to": "A", "hasExitTime": true, "duration": -1})"),
       "bad.json: $.layers[0].states[1].transitions[0].duration: a cross-fade duration cannot "
       "be negative"},
      {R"({"type": "AnimatorController", "parameters": [{"name": "X", "type": "double"}], )" + one +
           "}",
       "bad.json: $.parameters[0].type: expected \"float\", \"int\", \"bool\" or \"trigger\""},
      {R"({"type": "AnimatorController", "parameters": [{"name": "X"}, {"name": "X"}], )" + one +
           "}",
       "bad.json: $.parameters[1].name: a second parameter named 'X'"},
      {R"({"type": "AnimatorController", "parameters": [{"name": "X", "type": "bool", "default": 1}], )" +
           one + "}",
       "bad.json: $.parameters[0].default: expected a boolean"},
      {R"({"type": "AnimatorController", "layers": []})",
       "bad.json: $.layers: a controller needs at least one layer"},
      {R"({"type": "AnimatorController", "layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
       "bad.json: $.layers[0].states[1].name: a second state named 'A' in this layer"},
      {R"({"type": "AnimatorController", "layers": [{"name": "Base", "defaultState": "Z", "states": [{"name": "A"}]}]})",
       "bad.json: $.layers[0].defaultState: no state 'Z' in layer 'Base'"},
      {R"({"type": "AnimatorController", "layers": [{"weight": 2, "states": [{"name": "A"}]}]})",
       "bad.json: $.layers[0].weight: a layer weight lies from 0 to 1"},
      {R"({"type": "AnimatorController", "layers": [{"states": [{"name": "A", "speed": -1}]}]})",
       "bad.json: $.layers[0].states[0].speed: a state speed is a number of at least 0"},
      {R"({"type": "AnimatorController", "layers": [{"states": [{"name": "A", "clip": "@clips/nope"}]}]})",
       "bad.json: $.layers[0].states[0].clip: no asset '@clips/nope'"},
      {R"({"type": "AnimatorController", "layers": [{"states": [{"name": "A", "behaviours": [{"type": "Dance"}]}]}]})",
       "bad.json: $.layers[0].states[0].behaviours[0].type: unknown state behaviour type 'Dance'"},
      {R"({"type": "Template", "root": {"components": [{"type": "Animator", "updateMode": "fast"}]}})",
       "bad.json: $.root.components[0].updateMode: expected \"normal\" or \"unscaled\", found "
       "\"fast\""},
  };
  // The temporary ErrorCase points into the strings of the row, which stay alive during the call.
  for (const auto& c : cases)
    ExpectOnlyError({c[0].c_str(), c[1].c_str()});
}

TEST(AnimationContent, ClipMistakesNameTheirPlace) {
  // Wraps one track in a clip of length 1, so the expected paths begin with tracks[0]. Cases about
  // events or the clip's length write out the whole asset.
  const auto track = [](const std::string& t) {
    return R"({"type": "AnimationClip", "length": 1, "tracks": [)" + t + "]}";
  };
  // One valid key list shared by the track cases, so that the mistake lies in the property, the
  // component, the channel or the interpolation and not in the keys.
  const std::string key = R"({"keys": [{"time": 0, "value": 1}]})";
  // The channel cases go both ways: a property or suffix with one channel takes its keys in
  // "curve", while localScale takes "x", "y" and "z". So "tint.w" is refused with "w", and
  // localScale with "curve" or "w".
  const std::string cases[][2] = {
      {track(R"({"property": "position", "x": )" + key + "}"),
       "bad.json: $.tracks[0].property: no animatable property 'position' of the object itself "
       "(localPosition, localScale, localRotation, active; name a \"component\" for others)"},
      {track(R"({"component": "Lamp", "property": "colour", "curve": )" + key + "}"),
       "bad.json: $.tracks[0].property: no animatable property 'colour' on component 'Lamp' "
       "(it has: glow, tint)"},
      {track(R"({"component": "Sprite", "property": "alpha", "curve": )" + key + "}"),
       "bad.json: $.tracks[0].property: component 'Sprite' has no animatable properties"},
      {track(R"({"component": "Lamp", "property": "glow", "x": )" + key + "}"),
       "bad.json: $.tracks[0].curve: 'glow' is one channel: give its keys in \"curve\""},
      {track(R"({"component": "Lamp", "property": "tint.w", "w": )" + key + "}"),
       "bad.json: $.tracks[0].curve: 'tint.w' is one channel"},
      {track(R"({"property": "localScale", "curve": )" + key + "}"),
       "bad.json: $.tracks[0]: 'localScale' has 3 channels: give its keys in \"x\", \"y\" and "
       "\"z\""},
      {track(R"({"property": "localScale", "w": )" + key + "}"),
       "bad.json: $.tracks[0].w: 'localScale' has no channel \"w\""},
      {track(R"({"property": "localScale"})"),
       "bad.json: $.tracks[0]: 'localScale' has 3 channels"},
      {track(R"({"property": "localScale", "interpolation": "cubic", "x": )" + key + "}"),
       "bad.json: $.tracks[0].interpolation: expected \"authored\", \"linear\" or \"step\", "
       "found \"cubic\""},
      {track(R"({"x": )" + key + "}"),
       "bad.json: $.tracks[0].property: expected the name of the property to animate"},
      {R"({"type": "AnimationClip", "events": [{"time": 0.5}]})",
       "bad.json: $.events[0].call: expected the name of the operation to call"},
      {R"({"type": "AnimationClip", "length": 1, "events": [{"time": 2, "call": "Flash"}]})",
       "bad.json: $.events[0].time: the event is past the end of the clip"},
      {R"({"type": "AnimationClip", "length": -1})",
       "bad.json: $.length: a clip length cannot be negative"},
  };
  for (const auto& c : cases)
    ExpectOnlyError({c[0].c_str(), c[1].c_str()});
}

TEST(AnimationContent, TheShippedExamplesLoadAndPlay) {
  AnimatorFixture f;
  // Copied into a subfolder named animation because asset names follow the path in the content
  // folder: chest.json there is found as "animation/chest". The test works on the copy, never on
  // the source tree.
  std::filesystem::copy(std::string(FS_SOURCE_DIR) + "/content/animation",
                        f.folder.Path() / "animation", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(f.LoadClean());
  engine::SceneObject* templ = f.assets.FindTemplate("animation/chest");
  ASSERT_NE(templ, nullptr);
  // The template is only the pattern; the object that runs frames is the instance made from it, so
  // the components and children are looked up on that.
  engine::SceneObject* chest = f.engine.Instantiate(*templ);
  auto* animator = chest->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  engine::SceneObject* lid = chest->FindPath("Lid");
  ASSERT_NE(lid, nullptr);
  // Without the trigger the chest has to stay shut, so a transition that fires by itself is caught
  // before Open is set.
  f.Frames(30);
  EXPECT_TRUE(animator->IsInState("Closed"));
  EXPECT_NEAR(lid->transform().localEulerAngles().x, 0, 1e-3);
  EXPECT_FALSE(chest->FindPath("Glow")->activeSelf());
  animator->SetTrigger("Open");
  // Must be long enough for the opening to finish, as the checks below want the final state and
  // pose, not one on the way.
  f.Frames(60);
  EXPECT_TRUE(animator->IsInState("Opened"));
  // Compared as a rotation and not by its Euler angles, since one rotation can be written with
  // different angles, above all when x lies beyond 90 degrees as here.
  const glm::quat open = engine::math::EulerToQuat({-105, 0, 0});
  EXPECT_LT(engine::math::Angle(lid->transform().localRotation(), open), 0.01f);
  EXPECT_TRUE(chest->FindPath("Glow")->activeSelf());
}

// Property and behaviour types are registered per engine: what one engine (here the
// fixture's, with the Lamp and the Journal) knows, a fresh one does not.
TEST(AnimationContent, EachEngineReadsAgainstItsOwnRegistrations) {
  AnimatorFixture f;
  f.Write("anim/glow", R"({"type": "AnimationClip", "length": 1, "tracks": [
      {"component": "Lamp", "property": "glow", "curve": {"keys": [{"time": 0, "value": 1}]}}]})");
  f.Write("anim/lamp", R"({"type": "AnimatorController", "layers": [{"states": [
      {"name": "A", "clip": "@anim/glow", "behaviours": [{"type": "Journal"}]}]}]})");
  // The same files must load without errors in the fixture's engine first; otherwise the errors
  // below would not prove that the registrations make the difference.
  ASSERT_TRUE(f.LoadClean());

  engine::Engine fresh;
  engine::AssetDatabase assets(fresh);
  // Registers the animation types alone, leaving out the Lamp properties and the Journal behaviour
  // that the fixture adds to its own engine.
  engine::RegisterAnimationTypes(fresh.registry(), assets);
  std::vector<std::string> errors;
  for (const engine::ContentError& e : assets.LoadFolder(f.folder.Str()))
    errors.push_back(e.ToString());
  // The whole list is compared, so the order counts too: glow before lamp. The controller's
  // reference to the faulty clip adds no third error.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "anim/glow.json: $.tracks[0].property: component 'Lamp' has no "
                        "animatable properties",
                        "anim/lamp.json: $.layers[0].states[0].behaviours[0].type: unknown "
                        "state behaviour type 'Journal'",
                    }));
}

// Outside the asset database there is no engine to look names up in: the reader is told
// so rather than that the names are unknown.
TEST(AnimationContent, ARecordReadOnItsOwnSaysItNeedsAnEngine) {
  AnimationClip clip;
  // This JSON is the same as the valid clip used in the error cases, so the missing engine is the
  // only thing left to complain about.
  const engine::ReadResult clipRead = engine::FromJson(HoldX(1), clip);
  EXPECT_NE(clipRead.Message().find("an animation clip needs an engine"), std::string::npos)
      << clipRead.Message();
  AnimatorController controller;
  // The layer and state are valid and there is no clip, which leaves the behaviour's type name as
  // the one thing that needs a lookup.
  const engine::ReadResult controllerRead = engine::FromJson(
      R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Journal"}]}]}]})",
      controller);
  // Searched for anywhere in the message, as the text may carry a path in front of it.
  EXPECT_NE(controllerRead.Message().find("state behaviour 'Journal' needs an engine"),
            std::string::npos)
      << controllerRead.Message();
}

}  // namespace
}  // namespace fs_test
