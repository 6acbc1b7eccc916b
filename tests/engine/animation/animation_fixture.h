#pragma once
// An engine with the animation system, a content folder written per test, and small
// test components: a Diary that journals what animation calls do, a Lamp with
// animatable properties and operations, and state behaviours that write to the diary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animatable_properties.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/animation/state_behaviour.h"
#include "engine/content/asset_database.h"
#include "support/recorder.h"
#include "support/temp_folder.h"

namespace fs_test {

// Journals the calls clip events and behaviours make on its object.
class Diary : public engine::Component {
 public:
  Journal* journal = nullptr;
  void Note(const std::string& line) {
    if (journal != nullptr)
      journal->push_back(line);
  }
  void Flash() { Note(name() + ":flash"); }
  void Say(const std::string& text) { Note(name() + ":say " + text); }
  void Count(int n) { Note(name() + ":count " + std::to_string(n)); }
  static void DescribeOperations(engine::OperationsBuilder<Diary>& b) {
    b.Add("Flash", &Diary::Flash);
    b.Add("Say", &Diary::Say);
    b.Add("Count", &Diary::Count);
  }
};

// Animatable: "Lamp" "glow" (one channel) and "tint" (four). Has a "Flash" operation
// too, to check which component a clip event reaches.
class Lamp : public engine::Component {
 public:
  float glow = 0;
  glm::vec4 tint{1.0f};
  int flashes = 0;
  void Flash() { ++flashes; }
  static void DescribeOperations(engine::OperationsBuilder<Lamp>& b) {
    b.Add("Flash", &Lamp::Flash);
  }
};

// Writes "enter:State", "update:State", "exit:State" (with its tag) to the Diary of the
// animator's object.
class JournalBehaviour : public engine::StateBehaviour {
 public:
  std::string tag;
  bool updates = false;
  void Reflect(engine::Visitor& v) override {
    v("tag", tag);
    v("updates", updates);
  }
  void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s) override {
    Write(a, "enter", s);
  }
  void OnStateUpdate(engine::Animator& a, const engine::AnimatorStateInfo& s) override {
    if (updates)
      Write(a, "update", s);
  }
  void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& s) override {
    Write(a, "exit", s);
  }

 private:
  void Write(engine::Animator& a, const char* what, const engine::AnimatorStateInfo& s) const {
    if (auto* diary = a.GetComponent<Diary>())
      diary->Note(std::string(what) + ":" + std::string(s.name) + tag);
  }
};

// Sets the listed bools to false when its state is left (as menus use it).
class ClearBoolsOnExit : public engine::StateBehaviour {
 public:
  std::vector<std::string> names;
  void Reflect(engine::Visitor& v) override { v("names", names); }
  void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& /*s*/) override {
    for (const std::string& n : names)
      a.SetBool(n, false);
  }
};

// A clip of `seconds` holding the object's local x at `x` (and looping).
inline std::string HoldX(float x, float seconds = 1) {
  return R"({"type": "AnimationClip", "loop": true, "length": )" + std::to_string(seconds) +
         R"(, "tracks": [{"property": "localPosition", "x": {"keys": [{"time": 0, "value": )" +
         std::to_string(x) + "}]}}]}";
}

struct AnimatorFixture : EngineFixture {
  AnimatorFixture() {
    engine::RegisterAnimationTypes(engine.registry(), assets);
    engine.registry().Register<Diary>("Diary");
    engine.registry().Register<Lamp>("Lamp");
    auto& properties = engine.animatableProperties();
    properties.Add<Lamp>("Lamp", "glow", &Lamp::glow);
    properties.Add<Lamp>("Lamp", "tint", &Lamp::tint);
    auto& behaviours = engine.stateBehaviours();
    behaviours.Register<JournalBehaviour>("Journal");
    behaviours.Register<ClearBoolsOnExit>("ClearBoolsOnExit");
    engine.AddSystem(&system);
  }
  ~AnimatorFixture() { engine.RemoveSystem(&system); }

  // Writes asset `path` ("clips/slide" becomes clips/slide.json).
  void Write(const std::string& path, const std::string& json) const {
    std::filesystem::create_directories((folder.Path() / path).parent_path());
    folder.WriteFile(path + ".json", json);
  }
  std::vector<engine::ContentError> Load() { return assets.LoadFolder(folder.Str()); }
  // Loads and fails the test (listing every error) when anything is wrong.
  bool LoadClean() {
    const auto errors = Load();
    for (const auto& e : errors)
      ADD_FAILURE() << e.ToString();
    return errors.empty();
  }

  // A live object `name` with a Diary and an Animator playing `controllerPath`.
  engine::Animator* Spawn(const std::string& controllerPath, const std::string& name = "Actor",
                          engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine.CreateObject(name, parent);
    o->AddComponent<Diary>()->journal = &journal;
    auto* animator = o->AddComponent<engine::Animator>();
    EXPECT_TRUE(animator->controller.Assign(assets.FindEntry(controllerPath))) << controllerPath;
    return animator;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame();
  }

  fs_test::TempFolder folder;
  engine::AssetDatabase assets{engine};
  engine::AnimationSystem system{engine};
};

inline float LocalX(const engine::Animator* a) {
  return a->transform().localPosition().x;
}

}  // namespace fs_test
