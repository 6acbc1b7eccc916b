/*
 * Writes small JSON files into a temporary folder, loads them through an asset database and checks
 * the resulting objects or the exact errors. A file's path without its extension becomes the
 * asset's name; "@name" refers to an asset and "#path" to an object in the same file. Loading
 * returns a list of errors, empty on success, and a bad file does not keep the good ones from
 * loading. The later tests push the limits on depth, size, object count and errors per file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/content/asset_database.h"
#include "engine/core/event.h"
#include "support/recorder.h"
#include "support/temp_folder.h"

namespace fs_test {
namespace {

namespace fs = std::filesystem;

// A plain record, not a component. Fields missing from a file keep the defaults given here, and
// several tests rely on that.
struct Tuning {
  int speed = 1;
  float rate = 0.5f;
  int lanes = 3;
  void reflect(engine::Visitor& v) {
    v("speed", speed);
    v("rate", rate);
    // The range is enforced on loading: 0 and 2147483647 are both refused with the bounds 1 to 8
    // in the message.
    v("lanes", lanes, engine::Range{1, 8});
  }
};

// Has one field for each kind of reference the loader resolves, plus a number and an event, so a
// single component can exercise them all.
class Holder : public engine::Component {
 public:
  engine::AssetRef<Tuning> tuning;
  engine::Ref<Recorder> recorder;
  engine::Ref<engine::SceneObject> prefab;
  int count = 0;
  engine::Event<> onDone;
  // The strings are the JSON keys. A key in a file that matches none of them is an unknown field
  // error.
  void Reflect(engine::Visitor& v) override {
    v("tuning", tuning);
    v("recorder", recorder);
    v("prefab", prefab);
    v("count", count);
    v("onDone", onDone);
  }
};

// A content folder written for one test and removed afterwards.
struct ContentFixture : EngineFixture {
  // Both types must be registered before Load, or the files that use them fail with unknown type
  // errors.
  ContentFixture() {
    engine.registry().Register<Holder>("Holder");
    assets.RegisterRecord<Tuning>("Tuning");
  }
  void Write(const std::string& name, const std::string& text) { folder.WriteFile(name, text); }
  // May be called once the files are written; whatever lies in the folder at that moment is read,
  // subfolders included.
  std::vector<engine::ContentError> Load() { return assets.LoadFolder(folder.Str()); }

  fs_test::TempFolder folder;
  // Uses the engine of the base class, which is built before this member and destroyed after it.
  engine::AssetDatabase assets{engine};
};

// Gives the speed and leaves out the rate, so a loaded copy has speed 7 and the default rate 0.5.
constexpr const char* kTuning = R"({"type": "Tuning", "speed": 7})";
constexpr const char* kCoin = R"({"type": "Template", "root": {"name": "Coin"}})";

TEST(ContentLoader, LoadsRecordsTemplatesAndResolvesEveryKindOfReference) {
  ContentFixture f;
  f.Write("tuning/run.json", kTuning);
  f.Write("items/coin.json", kCoin);
  // Holds one reference of each kind: a record, a component on a child object, and another
  // template.
  f.Write("level.json", R"({"type": "Template", "root": {
      "name": "Level", "position": [0, 1, 2], "rotation": [0, 90, 0],
      "components": [{"type": "Holder", "tuning": "@tuning/run", "recorder": "#Spot",
                      "prefab": "@items/coin", "count": 3}],
      "children": [{"name": "Spot", "active": false,
                    "components": [{"type": "Recorder", "enabled": false}]}]}})");
  ASSERT_TRUE(f.Load().empty());
  engine::SceneObject* level = f.assets.FindTemplate("level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->transform().localPosition(), glm::vec3(0, 1, 2));
  EXPECT_NEAR(level->transform().localEulerAngles().y, 90, 1e-3);
  auto* holder = level->GetComponent<Holder>();
  EXPECT_EQ(holder->tuning->speed, 7);
  EXPECT_FLOAT_EQ(holder->tuning->rate, 0.5f);
  EXPECT_EQ(holder->count, 3);
  // The field points at the stored template itself, not at a copy of it.
  EXPECT_EQ(holder->prefab.Get(), f.assets.FindTemplate("items/coin"));
  engine::SceneObject* spot = level->FindPath("Spot");
  EXPECT_FALSE(spot->activeSelf());
  // "#Spot" names an object; the type of the field decides which component on it is meant. Being
  // inactive and disabled does not hide the target.
  EXPECT_EQ(holder->recorder.Get(), spot->GetComponent<Recorder>());
  EXPECT_FALSE(holder->recorder->enabled());

  // A copy points at its own Spot, and still at the shared assets.
  engine::SceneObject* copy = f.engine.Instantiate(*level);
  auto* copied = copy->GetComponent<Holder>();
  EXPECT_EQ(copied->recorder.Get(), copy->FindPath("Spot")->GetComponent<Recorder>());
  // The same address, not just equal values: references within the copied tree are redirected,
  // those to assets are not.
  EXPECT_EQ(copied->tuning.Get(), holder->tuning.Get());
}

TEST(ContentLoader, ScenesKeepFileOrderAndReferToOtherRootsByName) {
  ContentFixture f;
  // First refers to a child of Second, which comes later in the file, so references can be
  // resolved only after the objects exist.
  f.Write("scenes/main.json", R"({"type": "Scene", "objects": [
      {"name": "First", "components": [{"type": "Holder", "recorder": "#Second/Child"}]},
      {"name": "Second", "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]}
    ]})");
  ASSERT_TRUE(f.Load().empty());
  const auto* roots = f.assets.FindScene("scenes/main");
  ASSERT_NE(roots, nullptr);
  // The roots are instantiated together, so a reference from one to another can land on the live
  // copy instead of the stored scene.
  std::vector<engine::SceneObject*> live = f.engine.InstantiateRoots(*roots);
  ASSERT_EQ(live.size(), 2U);
  EXPECT_EQ(live[0]->name(), "First");
  EXPECT_EQ(live[0]->GetComponent<Holder>()->recorder.Get(),
            live[1]->FindPath("Child")->GetComponent<Recorder>());
}

TEST(ContentLoader, EveryErrorNamesFileJsonPathAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The first text lacks its closing brace; the others parse and fail later, so their errors carry
  // a JSON path. A lone "#" means the root of the file, which exists here but has no Recorder.
  const Case cases[] = {
      {R"({"type": "Tuning", "speed": "fast")", "bad.json: not valid JSON"},
      {R"({"speed": 1})", "bad.json: $.type: expected a string naming the asset type"},
      {R"({"type": "Nope"})", "bad.json: $.type: unknown asset type 'Nope'"},
      {R"({"type": "Tuning", "speed": "fast"})", "bad.json: $.speed: expected an integer"},
      {R"({"type": "Template", "root": {"components": [{"type": "Ghost"}]}})",
       "bad.json: $.root.components[0].type: unknown component type 'Ghost'"},
      {R"({"type": "Template", "root": {"components": [{"type": "Holder", "recorder": "#Gone"}]}})",
       "bad.json: $.root.components[0].recorder: no object at '#Gone' in this file"},
      {R"({"type": "Template", "root": {"components": [{"type": "Holder", "recorder": "#"}]}})",
       "bad.json: $.root.components[0].recorder: object '#' has no Recorder component"},
      {R"({"type": "Template", "root": {"components": [{"type": "Holder", "tuning": "@none"}]}})",
       "bad.json: $.root.components[0].tuning: no asset '@none'"},
      {R"({"type": "Template", "root": {"layer": "Lava"}})",
       "bad.json: $.root.layer: unknown layer 'Lava'"},
      {R"({"type": "Template", "root": {"position": [1, 2]}})",
       "bad.json: $.root.position: expected an array of 3 numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new fixture for each case, so no file or asset from an earlier one can add errors.
    ContentFixture f;
    f.Write("bad.json", c.text);
    const auto errors = f.Load();
    // Exactly one: a fault must not cause follow-up errors.
    ASSERT_EQ(errors.size(), 1U);
    // rfind with position 0 tests for a prefix, so the table may leave out how the message ends,
    // such as what was found instead.
    EXPECT_EQ(errors[0].ToString().rfind(c.expected, 0), 0U) << errors[0].ToString();
  }
}

TEST(ContentLoader, ObjectsMadeFromTemplatesCopyTheirContentsNestedOrNot) {
  ContentFixture f;
  f.Write("props/lamp.json", R"({"type": "Template", "root": {"name": "Lamp",
      "components": [{"type": "Holder", "recorder": "#Bulb", "count": 2}],
      "children": [{"name": "Bulb", "components": [{"type": "Recorder"}]}]}})");
  // The first lamp keeps the name from its template and the second overrides it, which gives the
  // two copies different paths.
  f.Write("props/pair.json", R"({"type": "Template", "root": {"name": "Pair", "children": [
      {"template": "@props/lamp", "position": [1, 0, 0]},
      {"template": "@props/lamp", "name": "Second", "position": [-1, 0, 0]}]}})");
  f.Write("street.json", R"({"type": "Template", "root": {"name": "Street", "children": [
      {"template": "@props/pair", "position": [0, 0, 5]}]}})");
  ASSERT_TRUE(f.Load().empty());
  engine::SceneObject* street = f.engine.Instantiate(*f.assets.FindTemplate("street"));
  engine::SceneObject* lamp = street->FindPath("Pair/Lamp");
  engine::SceneObject* second = street->FindPath("Pair/Second");
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(second, nullptr);
  // Lamp at (1, 0, 0) in the pair and the pair at (0, 0, 5) in the street add up to (1, 0, 5).
  EXPECT_EQ(lamp->transform().position(), glm::vec3(1, 0, 5));
  auto* holder = second->GetComponent<Holder>();
  EXPECT_EQ(holder->count, 2);
  // Checked on the second lamp, because a reference shared between the copies would lead to the
  // first lamp's Bulb.
  EXPECT_EQ(holder->recorder.Get(), second->FindPath("Bulb")->GetComponent<Recorder>());
}

TEST(ContentLoader, ReferencesMayLeadIntoTheContentsOfTemplateCopies) {
  ContentFixture f;
  f.Write("props/lamp.json", R"({"type": "Template", "root": {"name": "Lamp",
      "children": [{"name": "Bulb", "components": [{"type": "Recorder"}]}]}})");
  // Bulb is nowhere in this file; it arrives with the copy of the lamp, so the path can be
  // followed only once that copy is in place.
  f.Write("scenes/street.json", R"({"type": "Scene", "objects": [
      {"name": "Switch", "components": [{"type": "Holder", "recorder": "#Lamp/Bulb"}]},
      {"name": "Lamp", "template": "@props/lamp"}]})");
  f.Write("scenes/broken.json", R"({"type": "Scene", "objects": [
      {"name": "Switch", "components": [{"type": "Holder", "recorder": "#Lamp/Nothing"}]},
      {"name": "Lamp", "template": "@props/lamp"}]})");
  const auto errors = f.Load();
  ASSERT_EQ(errors.size(), 1U);
  // The path stops at the component and does not name the field, unlike a reference that fails in
  // a file without template copies.
  EXPECT_EQ(errors[0].ToString(),
            "scenes/broken.json: $.objects[0].components[0]: no object at '#Lamp/Nothing' in "
            "this file");
  // The intact scene is usable although its neighbour in the same folder failed.
  std::vector<engine::SceneObject*> live =
      f.engine.InstantiateRoots(*f.assets.FindScene("scenes/street"));
  EXPECT_EQ(live[0]->GetComponent<Holder>()->recorder.Get(),
            live[1]->FindPath("Bulb")->GetComponent<Recorder>());
}

TEST(ContentLoader, TemplateInstancesReportMissingAndSelfContainingTemplates) {
  ContentFixture f;
  // a and b contain each other, so copying either would never end; c names a template that does
  // not exist.
  f.Write("a.json", R"({"type": "Template", "root": {"children": [{"template": "@b"}]}})");
  f.Write("b.json", R"({"type": "Template", "root": {"children": [{"template": "@a"}]}})");
  f.Write("c.json", R"({"type": "Template", "root": {"children": [{"template": "@nowhere"}]}})");
  std::vector<std::string> lines;
  for (const auto& e : f.Load())
    lines.push_back(e.ToString());
  // Both members of the cycle are reported, each against its own file. The order is fixed too: the
  // missing template comes before the cycles, although c sorts last by name.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "c.json: $.root.children[0].template: no template '@nowhere'",
                       "a.json: $.root.children[0].template: template '@b' contains itself",
                       "b.json: $.root.children[0].template: template '@a' contains itself"}));
}

TEST(ContentLoader, ReportsAllErrorsOfAFolderAtOnce) {
  ContentFixture f;
  f.Write("a.json", R"({"type": "Tuning", "speed": true, "rate": "x"})");
  f.Write("b.json", R"({"type": "Unknown"})");
  // Two wrong fields in a.json and the unknown type in b.json: neither the first bad field nor the
  // first bad file stops the loading.
  EXPECT_EQ(f.Load().size(), 3U);
}

TEST(ContentLoader, RefusesFilesTooDeepOrTooLargeToReadWithAPreciseError) {
  ContentFixture f;
  f.Write("tuning/run.json", kTuning);
  // 100,000 levels crashed the loader, and with it every start of the game.
  f.Write("deep.json", R"({"type": "Tuning", "a": )" + std::string(100000, '[') +
                           std::string(100000, ']') + "}");
  f.Write("huge.json", "");
  // One byte over 16 MiB. Growing an empty file avoids building that much text in memory.
  std::filesystem::resize_file(f.folder / "huge.json", (16 << 20) + 1);
  std::vector<std::string> lines;
  for (const auto& e : f.Load())
    lines.push_back(e.ToString());
  // The opening text takes 24 columns and its object is level 1, so the bracket in column 280, the
  // 256th, opens level 257, the first one too many.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "deep.json: not valid JSON: nested deeper than 256 levels at line 1, column 280",
                "huge.json: cannot read the file: " + (f.folder / "huge.json").string() +
                    " is 16777217 bytes, more than the 16777216 it may hold"}));
  // The sound file in the same folder still loads.
  EXPECT_NE(f.assets.Find<Tuning>("tuning/run"), nullptr);
}

// Content that parsed and type-checked before but broke the game, or the loader itself.
TEST(ContentLoader, HostileValuesAreErrorsWithFileJsonPathAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The values fall into three groups: numbers outside what a float or the field may hold,
  // misspelt keys that would otherwise leave a default in place unnoticed, and transforms beyond
  // their bounds. 1e39 is reported against the position bounds, while 1e400 is reported against
  // the float range.
  const Case cases[] = {
      {R"({"type": "Tuning", "rate": 1e400})",
       "bad.json: $.rate: expected a number in the float range, found 1e400"},
      {R"({"type": "Template", "root": {"children": [{"position": [0, -1E400, 0]}]}})",
       "bad.json: $.root.children[0].position[1]: expected a number in the float range, found "
       "-1E400"},
      {R"({"type": "Tuning", "lanes": 0})",
       "bad.json: $.lanes: expected an integer from 1 to 8, found 0"},
      {R"({"type": "Tuning", "lanes": 2147483647})",
       "bad.json: $.lanes: expected an integer from 1 to 8, found 2147483647"},
      {R"({"type": "Tuning", "sped": 3})", "bad.json: $.sped: unknown field 'sped'"},
      {R"({"type": "Template", "root": {"nmae": "Coin"}})",
       "bad.json: $.root.nmae: unknown field 'nmae'"},
      {R"({"type": "Template", "root": {}, "roots": []})",
       "bad.json: $.roots: unknown field 'roots'"},
      {R"({"type": "Scene", "objects": [], "object": {}})",
       "bad.json: $.object: unknown field 'object'"},
      {R"({"type": "Template", "root": {"components": [{"type": "Holder", "cuont": 3}]}})",
       "bad.json: $.root.components[0].cuont: unknown field 'cuont'"},
      {R"({"type": "Template", "root": {"components": [{"type": "Holder", "onDone": [
          {"target": "#", "component": "Holder", "call": "x", "args": 1}]}]}})",
       "bad.json: $.root.components[0].onDone: [0] unknown field 'args'"},
      {R"({"type": "Template", "root": {"position": [1e39, 0, 0]}})",
       "bad.json: $.root.position[0]: expected a number from -100000 to 100000, found 1e+39"},
      {R"({"type": "Template", "root": {"scale": [1, 1, -5000]}})",
       "bad.json: $.root.scale[2]: expected a number from -1000 to 1000, found -5000"},
      {R"({"type": "Template", "root": {"rotation": [0, 1e9, 0]}})",
       "bad.json: $.root.rotation[1]: expected a number from -3600 to 3600, found 1000000000.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ContentFixture f;
    f.Write("bad.json", c.text);
    const auto errors = f.Load();
    ASSERT_EQ(errors.size(), 1U) << errors.front().ToString();
    // The whole message is compared here, including the value that was found, not just its
    // beginning.
    EXPECT_EQ(errors[0].ToString(), c.expected);
  }
}

// One template of `depth` levels: {"children": [{"children": [... innermost]}]}.
std::string Nested(int depth, const std::string& innermost = "{}") {
  std::string text = R"({"type": "Template", "root": )";
  for (int i = 0; i < depth; ++i)
    text += R"({"children": [)";
  text += innermost;
  // Each level opened an object and an array, so each is closed by a bracket and a brace. The last
  // brace, added on return, ends the template itself.
  for (int i = 0; i < depth; ++i)
    text += "]}";
  return text + "}";
}

// The JSON path of the innermost object of Nested: a depth of 2 gives
// "$.root.children[0].children[0]".
std::string ChildrenPath(int depth) {
  std::string path = "$.root";
  for (int i = 0; i < depth; ++i)
    path += ".children[0]";
  return path;
}

TEST(ContentLoader, TreesDeeperThanTheLimitStopWithOneError) {
  ContentFixture f;
  // 100 levels of children nest 201 JSON levels: within what the parser takes, so the tree's
  // own limit speaks (50,000 levels are refused by the parser, see above).
  f.Write("deep.json", Nested(100));
  // Exactly at the limit: its innermost object lies 64 levels below the root.
  f.Write("deepest_allowed.json", Nested(64));
  const auto errors = f.Load();
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_EQ(errors[0].file, "deep.json");
  // The object at level 64 is still allowed; its own children would be level 65, so the error sits
  // on that key. The 36 levels below it add no errors of their own.
  EXPECT_EQ(errors[0].path, ChildrenPath(64) + ".children");
  EXPECT_EQ(errors[0].message,
            "expected children at most 64 levels below the root; flatten the tree or make parts "
            "of it templates");
  EXPECT_NE(f.assets.FindTemplate("deepest_allowed"), nullptr);
}

TEST(ContentLoader, TemplateCopiesCannotFanOutOrNestPastTheLimits) {
  ContentFixture f;
  // t25 would hold 2^26 - 1 objects: each template holds two copies of the one below.
  f.Write("fan/t0.json", R"({"type": "Template", "root": {"name": "Leaf"}})");
  // Template i holds 2^(i+1) - 1 objects once copied in: 1 for t0, 3 for t1 and 65535 for t15.
  for (int i = 1; i <= 25; ++i) {
    const std::string below = "@fan/t" + std::to_string(i - 1);
    f.Write("fan/t" + std::to_string(i) + ".json",
            R"({"type": "Template", "root": {"children": [{"template": ")" + below +
                R"("}, {"template": ")" + below + R"("}]}})");
  }
  // Forty levels of a template below thirty of its user are deeper than 64.
  f.Write("tall.json", Nested(40));
  // Each file is within the limit by itself; the depth of 30 + 40 = 70 arises when the copy is
  // made.
  f.Write("tower.json", Nested(30, R"({"template": "@tall"})"));
  std::vector<std::string> lines;
  for (const auto& e : f.Load())
    lines.push_back(e.ToString());
  // Nothing is copied from a template over the limit: t17 stays small, and so does every
  // template above it.
  EXPECT_THAT(lines,
              ::testing::UnorderedElementsAre(
                  "fan/t16.json: $.root.children[1].template: template '@fan/t15' would bring "
                  "this file to 131071 objects; at most 100000 with every template copied in",
                  "fan/t17.json: $.root.children[0].template: template '@fan/t16' has too many "
                  "objects (see its own error)",
                  "fan/t17.json: $.root.children[1].template: template '@fan/t16' has too many "
                  "objects (see its own error)",
                  "tower.json: " + ChildrenPath(30) +
                      ".template: template '@tall' would nest children 70 levels below the root; "
                      "at most 64"));
  EXPECT_NE(f.assets.FindTemplate("fan/t15"), nullptr) << "templates within the limits load";
}

TEST(ContentLoader, ErrorsPerFileAreCappedAndCounted) {
  ContentFixture f;
  // Left open on purpose: the loop appends fields to it and the closing brace is added when the
  // file is written.
  std::string many = R"({"type": "Tuning")";
  for (int i = 0; i < 70; ++i)
    many += ", \"typo" + std::to_string(i) + "\": 1";
  f.Write("many.json", many + "}");
  f.Write("one.json", R"({"type": "Tuning", "speed": "x"})");
  const auto errors = f.Load();
  // Fifty of the seventy errors from many.json, one from one.json and one line that counts the
  // remaining twenty.
  ASSERT_EQ(errors.size(), 52U);
  EXPECT_EQ(errors[0].ToString(), "many.json: $.typo0: unknown field 'typo0'");
  EXPECT_EQ(errors[49].ToString(), "many.json: $.typo49: unknown field 'typo49'");
  EXPECT_EQ(errors[50].ToString(), "one.json: $.speed: expected an integer, found a string");
  // The count follows the errors of all files, so it comes after the one from one.json and not
  // directly after the errors it sums up.
  EXPECT_EQ(errors[51].ToString(), "many.json: … and 20 more errors in this file");
}

TEST(ContentLoader, UnreadableFilesAreNamedAsFoundAndSaySoRatherThanInvalidJson) {
  ContentFixture f;
  f.Write("good.json", kTuning);
  // The target does not exist. The error must name the link, which is what the folder holds, and
  // not the target.
  fs::create_symlink(f.folder / "nowhere.json", f.folder / "dangling.json");
  // Opens, then fails to read (address 0 of the process is never mapped), even as root.
  fs::create_symlink("/proc/self/mem", f.folder / "failing.json");
  // Collected as text and compared in order, dangling before failing.
  std::vector<std::string> lines;
  for (const auto& e : f.Load())
    lines.push_back(e.ToString());
  EXPECT_THAT(lines, ::testing::ElementsAre(
                         "dangling.json: cannot read the file: Could not open " + f.folder.Str() +
                             "/dangling.json: No such file or directory",
                         "failing.json: cannot read the file: Could not read " + f.folder.Str() +
                             "/failing.json: Input/output error"));
  EXPECT_NE(f.assets.FindEntry("good"), nullptr);
}

// Enough files to be read on several threads: each broken one is named once, with the same
// message as alone, and every good one loads with its own values.
TEST(ContentLoader, ManyFilesReadTogetherKeepTheirOwnValuesAndErrors) {
  ContentFixture f;
  std::vector<std::string> expected;
  // Seven of the 120 files are broken: i = 5, 22, 39 and so on up to 107.
  for (int i = 0; i < 120; ++i) {
    // Starting at 100 keeps the numbers three digits long, so sorting the names as text matches
    // the order in which they are made.
    const std::string name = "t" + std::to_string(100 + i);
    if (i % 17 == 5) {
      f.Write(name + ".json", "{\"type\": \"Tuning\", \"speed\": }");
      expected.push_back(name + ".json");
    } else {
      f.Write(name + ".json", "{\"type\": \"Tuning\", \"speed\": " + std::to_string(i) + "}");
    }
  }
  f.Write("lone/broken.json", "{\"type\": \"Tuning\", \"speed\": }");
  // A second database on the same engine, so loading the single file leaves f.assets untouched. It
  // needs no record types, because the text fails to parse before its type could matter.
  engine::AssetDatabase alone{f.engine};
  const std::vector<engine::ContentError> aloneErrors =
      alone.LoadFolder((f.folder / "lone").string());
  ASSERT_EQ(aloneErrors.size(), 1u);
  // Removed before the full load, which reads subfolders as well and would report this file as an
  // extra error.
  fs::remove_all(f.folder / "lone");

  std::vector<std::string> named;
  for (const engine::ContentError& e : f.Load()) {
    named.push_back(e.file);
    EXPECT_EQ(e.path, aloneErrors[0].path);
    // The broken files have identical text, so the whole message has to agree with the one from
    // the file read alone.
    EXPECT_EQ(e.message, aloneErrors[0].message);
  }
  // Sorted so that the test does not depend on the order in which the errors are returned.
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, expected);
  for (int i = 0; i < 120; ++i) {
    const Tuning* t = f.assets.Find<Tuning>("t" + std::to_string(100 + i));
    if (i % 17 == 5) {
      EXPECT_EQ(t, nullptr);
    } else {
      ASSERT_NE(t, nullptr) << i;
      // Each good file stores its own index, t107 holding 7 for example, so values swapped between
      // files would show up here.
      EXPECT_EQ(t->speed, i);
    }
  }
}

}  // namespace
}  // namespace fs_test
