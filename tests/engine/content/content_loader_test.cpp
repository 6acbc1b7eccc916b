#include <gtest/gtest.h>

#include "engine/content/asset_database.h"
#include "support/recorder.h"
#include "support/temp_folder.h"

namespace fs_test {
namespace {

struct Tuning {
  int speed = 1;
  float rate = 0.5f;
  void reflect(engine::Visitor& v) {
    v("speed", speed);
    v("rate", rate);
  }
};

class Holder : public engine::Component {
 public:
  engine::AssetRef<Tuning> tuning;
  engine::Ref<Recorder> recorder;
  engine::Ref<engine::SceneObject> prefab;
  int count = 0;
  void Reflect(engine::Visitor& v) override {
    v("tuning", tuning);
    v("recorder", recorder);
    v("prefab", prefab);
    v("count", count);
  }
};

// A content folder written for one test and removed afterwards.
struct ContentFixture : EngineFixture {
  ContentFixture() {
    engine.registry().Register<Holder>("Holder");
    assets.RegisterRecord<Tuning>("Tuning");
  }
  void Write(const std::string& name, const std::string& text) { folder.WriteFile(name, text); }
  std::vector<engine::ContentError> Load() { return assets.LoadFolder(folder.Str()); }

  fs_test::TempFolder folder;
  engine::AssetDatabase assets{engine};
};

constexpr const char* kTuning = R"({"type": "Tuning", "speed": 7})";
constexpr const char* kCoin = R"({"type": "Template", "root": {"name": "Coin"}})";

TEST(ContentLoader, LoadsRecordsTemplatesAndResolvesEveryKindOfReference) {
  ContentFixture f;
  f.Write("tuning/run.json", kTuning);
  f.Write("items/coin.json", kCoin);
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
  EXPECT_EQ(holder->prefab.Get(), f.assets.FindTemplate("items/coin"));
  engine::SceneObject* spot = level->FindPath("Spot");
  EXPECT_FALSE(spot->activeSelf());
  EXPECT_EQ(holder->recorder.Get(), spot->GetComponent<Recorder>());
  EXPECT_FALSE(holder->recorder->enabled());

  // A copy points at its own Spot, and still at the shared assets.
  engine::SceneObject* copy = f.engine.Instantiate(*level);
  auto* copied = copy->GetComponent<Holder>();
  EXPECT_EQ(copied->recorder.Get(), copy->FindPath("Spot")->GetComponent<Recorder>());
  EXPECT_EQ(copied->tuning.Get(), holder->tuning.Get());
}

TEST(ContentLoader, ScenesKeepFileOrderAndReferToOtherRootsByName) {
  ContentFixture f;
  f.Write("scenes/main.json", R"({"type": "Scene", "objects": [
      {"name": "First", "components": [{"type": "Holder", "recorder": "#Second/Child"}]},
      {"name": "Second", "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]}
    ]})");
  ASSERT_TRUE(f.Load().empty());
  const auto* roots = f.assets.FindScene("scenes/main");
  ASSERT_NE(roots, nullptr);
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
    ContentFixture f;
    f.Write("bad.json", c.text);
    const auto errors = f.Load();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0].ToString().rfind(c.expected, 0), 0U) << errors[0].ToString();
  }
}

TEST(ContentLoader, ObjectsMadeFromTemplatesCopyTheirContentsNestedOrNot) {
  ContentFixture f;
  f.Write("props/lamp.json", R"({"type": "Template", "root": {"name": "Lamp",
      "components": [{"type": "Holder", "recorder": "#Bulb", "count": 2}],
      "children": [{"name": "Bulb", "components": [{"type": "Recorder"}]}]}})");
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
  EXPECT_EQ(lamp->transform().position(), glm::vec3(1, 0, 5));
  auto* holder = second->GetComponent<Holder>();
  EXPECT_EQ(holder->count, 2);
  EXPECT_EQ(holder->recorder.Get(), second->FindPath("Bulb")->GetComponent<Recorder>());
}

TEST(ContentLoader, ReferencesMayLeadIntoTheContentsOfTemplateCopies) {
  ContentFixture f;
  f.Write("props/lamp.json", R"({"type": "Template", "root": {"name": "Lamp",
      "children": [{"name": "Bulb", "components": [{"type": "Recorder"}]}]}})");
  f.Write("scenes/street.json", R"({"type": "Scene", "objects": [
      {"name": "Switch", "components": [{"type": "Holder", "recorder": "#Lamp/Bulb"}]},
      {"name": "Lamp", "template": "@props/lamp"}]})");
  f.Write("scenes/broken.json", R"({"type": "Scene", "objects": [
      {"name": "Switch", "components": [{"type": "Holder", "recorder": "#Lamp/Nothing"}]},
      {"name": "Lamp", "template": "@props/lamp"}]})");
  const auto errors = f.Load();
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_EQ(errors[0].ToString(),
            "scenes/broken.json: $.objects[0].components[0]: no object at '#Lamp/Nothing' in "
            "this file");
  std::vector<engine::SceneObject*> live =
      f.engine.InstantiateRoots(*f.assets.FindScene("scenes/street"));
  EXPECT_EQ(live[0]->GetComponent<Holder>()->recorder.Get(),
            live[1]->FindPath("Bulb")->GetComponent<Recorder>());
}

TEST(ContentLoader, TemplateInstancesReportMissingAndSelfContainingTemplates) {
  ContentFixture f;
  f.Write("a.json", R"({"type": "Template", "root": {"children": [{"template": "@b"}]}})");
  f.Write("b.json", R"({"type": "Template", "root": {"children": [{"template": "@a"}]}})");
  f.Write("c.json", R"({"type": "Template", "root": {"children": [{"template": "@nowhere"}]}})");
  std::vector<std::string> lines;
  for (const auto& e : f.Load())
    lines.push_back(e.ToString());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "c.json: $.root.children[0].template: no template '@nowhere'",
                       "a.json: $.root.children[0].template: template '@b' contains itself",
                       "b.json: $.root.children[0].template: template '@a' contains itself"}));
}

TEST(ContentLoader, ReportsAllErrorsOfAFolderAtOnce) {
  ContentFixture f;
  f.Write("a.json", R"({"type": "Tuning", "speed": true, "rate": "x"})");
  f.Write("b.json", R"({"type": "Unknown"})");
  EXPECT_EQ(f.Load().size(), 3U);
}

TEST(ContentLoader, RefusesFilesTooDeepOrTooLargeToReadWithAPreciseError) {
  ContentFixture f;
  f.Write("tuning/run.json", kTuning);
  // 100,000 levels crashed the loader, and with it every start of the game.
  f.Write("deep.json", R"({"type": "Tuning", "a": )" + std::string(100000, '[') +
                           std::string(100000, ']') + "}");
  f.Write("huge.json", "");
  std::filesystem::resize_file(f.folder / "huge.json", (16 << 20) + 1);
  std::vector<std::string> lines;
  for (const auto& e : f.Load())
    lines.push_back(e.ToString());
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "deep.json: not valid JSON: nested deeper than 256 levels at line 1, column 280",
                "huge.json: " + (f.folder / "huge.json").string() +
                    " is 16777217 bytes, more than the 16777216 it may hold"}));
  EXPECT_NE(f.assets.Find<Tuning>("tuning/run"), nullptr);
}

}  // namespace
}  // namespace fs_test
