#pragma once
// Test components that record their callbacks as {object, callback} lines.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace fs_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Journal* journal = nullptr;
  std::string tag;  // distinguishes several recorders on one object
  bool throwOnCreated = false;

  void OnCreated() override {
    Note("created");
    if (throwOnCreated)
      throw std::runtime_error("boom in created");
  }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFirstActive() override { Note("first-active"); }
  void OnUpdate() override {
    if (recordUpdates)
      Note("update");
  }
  void OnPhysicsStep() override {
    if (recordUpdates)
      Note("physics");
  }
  void OnDestroyed() override { Note("destroyed"); }
  bool recordUpdates = false;

 private:
  void Note(const char* what) {
    if (journal != nullptr)
      journal->push_back(name() + tag + ":" + what);
  }
};

// A component whose field points at another object, to check reference remapping.
class Linker : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Recorder> recorder;
  void Reflect(engine::Visitor& v) override {
    v("target", target);
    v("recorder", recorder);
  }
};

inline void RegisterTestComponents(engine::Engine& e) {
  e.registry().Register<Recorder>("Recorder");
  e.registry().Register<Linker>("Linker");
}

// A fresh engine with the test components registered and the log captured.
struct EngineFixture {
  EngineFixture() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    RegisterTestComponents(engine);
  }
  // Declared before the engine: its shutdown still writes to them.
  Journal journal;
  engine::CaptureSink capture;
  engine::Engine engine;
};

}  // namespace fs_test
