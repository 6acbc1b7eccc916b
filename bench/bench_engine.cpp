// Engine core costs: template copies, pool round trips and the per-frame dispatch.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "toolkit/pools_manager.h"

// The replaced operators below pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every heap allocation of the program is counted, so a benchmark can report how many
// happen inside its timed loop.
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// A component with a few fields and a reference, as game components have.
class Spinner final : public engine::Component {
 public:
  float speed = 90;
  int lane = 0;
  engine::Ref<engine::SceneObject> target;
  void Reflect(engine::Visitor& v) override {
    v("speed", speed);
    v("lane", lane);
    v("target", target);
  }

 protected:
  void OnUpdate() override {}
};

struct World {
  World() {
    engine.log().SetStderrEnabled(false);
    engine.registry().Register<Spinner>("Spinner");
    engine.registry().Register<toolkit::PooledObject>("PooledObject");
    engine.registry().Register<toolkit::PoolsManager>("PoolsManager");
  }
  // A template of `count` objects (a root and a flat set of children below it, as a
  // section holds its props), each with three components.
  engine::SceneObject* MakeTemplate(int count) {
    engine::SceneObject* root = engine.CreateTemplateObject("Section");
    for (int i = 0; i < count; ++i) {
      engine::SceneObject* o = i == 0 ? root : engine.CreateTemplateObject("Prop", root);
      for (int c = 0; c < 3; ++c)
        o->AddComponent<Spinner>()->target = root;
    }
    return root;
  }
  engine::Engine engine;
};

void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
  World w;
  engine::SceneObject* templ = w.MakeTemplate(200);
  std::vector<engine::SceneObject*> copies;
  for (auto _ : state) {
    copies.push_back(w.engine.Instantiate(*templ));
    if (copies.size() == 20) {
      state.PauseTiming();
      for (engine::SceneObject* c : copies)
        w.engine.DestroyNow(c);
      copies.clear();
      w.engine.RunFrame();
      state.ResumeTiming();
    }
  }
  state.SetLabel("target <= 60 us");
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_PoolTakeAndRelease20ObjectTemplate(benchmark::State& state) {
  World w;
  engine::SceneObject* templ = w.MakeTemplate(20);
  templ->AddComponent<toolkit::PooledObject>();
  engine::SceneObject* pools = w.engine.CreateObject("Pools");
  pools->AddComponent<toolkit::PoolsManager>();
  engine::SceneObject* track = w.engine.CreateObject("Track");
  auto take = [&] {
    return toolkit::PoolsManager::InstantiateObject(*templ, &track->transform(), {0, 0, 5},
                                                    glm::quat(1, 0, 0, 0), true);
  };
  for (int i = 0; i < 8; ++i)
    toolkit::PoolsManager::ReleaseObject(take());  // warm-up
  w.engine.RunFrame();
  const long before = gAllocations.load();
  for (auto _ : state) {
    engine::SceneObject* o = take();
    toolkit::PoolsManager::ReleaseObject(o);
  }
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  state.SetLabel("target <= 1 us, 0 allocations");
}
BENCHMARK(BM_PoolTakeAndRelease20ObjectTemplate);

void BM_HeadlessFrameWith5000UpdatingComponents(benchmark::State& state) {
  World w;
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject* o = w.engine.CreateObject("Updater");
    for (int c = 0; c < 5; ++c)
      o->AddComponent<Spinner>();
  }
  w.engine.RunFrame();  // first-active callbacks
  for (auto _ : state)
    w.engine.RunFrame();
  state.SetLabel("target <= 150 us");
}
BENCHMARK(BM_HeadlessFrameWith5000UpdatingComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
