// Renderer costs. The CPU side (culling, sorting, command submission) has a budget of
// 1 ms per frame for 600 mesh items sharing 12 materials, in at most 40 draw calls. The
// demo scene's whole frame under a software GL is reported for reference only. A track of
// still sections drawn through the render system shows what the static batches save
// (argument 0 draws every mesh on its own, 1 merges them): at most 40 draw calls.
// Both need a display or GL context (run under xvfb-run); without one they skip.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/window/window.h"
#include "host/demo_scene.h"

namespace {

using namespace engine::render;

struct Context {
  engine::Log log;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;

  explicit Context(int quality) {
    log.SetStderrEnabled(false);
    engine::WindowOptions options;
    options.vsync = false;
    options.targetFrameRate = 0;
    window = engine::Window::Create(options, error);
    if (window == nullptr)
      return;
    RendererOptions rendererOptions;
    rendererOptions.quality = quality;
    renderer = Renderer::Create(rendererOptions, log, error);
  }
  [[nodiscard]] bool ok() const { return renderer != nullptr; }
};

// 600 items on a stretch of track: three meshes, twelve materials, a third of them with
// blob shadows, some behind the camera. Argument 1 uses game-like meshes (300-400
// triangles); argument 0 uses 12-triangle boxes, so that a software GL, which shades
// vertices inside the draw calls, adds little to the renderer's own CPU work.
void BM_Render600Items(benchmark::State& state) {
  Context context(/*quality=*/2);
  if (!context.ok()) {
    state.SkipWithError(("no GL context: " + context.error).c_str());
    return;
  }
  Renderer& renderer = *context.renderer;
  const bool detailed = state.range(0) != 0;
  const MeshHandle meshes[] = {
      renderer.CreateMesh(detailed ? MakeRoundedBox({0.8f, 0.8f, 0.8f}, 0.1f, 2)
                                   : MakeBox(glm::vec3(0.8f))),
      renderer.CreateMesh(detailed ? MakeSphere(0.4f, 16, 10) : MakeBox(glm::vec3(0.6f))),
      renderer.CreateMesh(detailed ? MakeTorus(0.3f, 0.08f, 24, 8) : MakeBox(glm::vec3(0.4f)))};
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 12; ++i) {
    auto m = Material::Create(i % 3 == 2 ? "Unlit" : "Toon");
    m->SetColor(
        {0.3f + 0.05f * static_cast<float>(i), 0.6f, 1.0f - 0.05f * static_cast<float>(i), 1.0f});
    materials.push_back(m);
  }
  RenderFrame frame;
  frame.camera.position = {0.0f, 5.0f, -7.0f};
  frame.camera.rotation = glm::angleAxis(glm::radians(18.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  frame.fog.enabled = true;
  for (int i = 0; i < 600; ++i) {
    DrawItem item;
    item.mesh = meshes[i % 3];
    item.material = materials[static_cast<std::size_t>(i % 12)].get();
    const float lane = static_cast<float>(i % 5) - 2.0f;
    const float z = static_cast<float>(i / 5) * 1.2f - 20.0f;  // the first rows are behind
    item.world = glm::translate(glm::mat4(1.0f), {lane * 1.5f, 0.5f, z});
    item.blobShadow = i % 3 == 0;
    frame.items.push_back(item);
  }

  double cpu = 0.0;
  double cullSort = 0.0;
  for (auto _ : state) {
    renderer.Render(frame, context.window->drawableSize());
    cpu += renderer.stats().cpuMilliseconds;
    cullSort += renderer.stats().cullSortMilliseconds;
    state.SetIterationTime(renderer.stats().cpuMilliseconds / 1000.0);
    // The GPU finishes outside the measured part, as it would during the frame's swap.
    context.window->SwapBuffers();
    renderer.WaitForGpu();
  }
  const RenderStats& stats = renderer.stats();
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
  state.counters["cull_sort_ms"] = cullSort / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["items_drawn"] = stats.itemsDrawn;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_Render600Items)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The demo scene at 540 x 960, whole frames including the swap.
void BM_DemoSceneFrame(benchmark::State& state) {
  Context context(static_cast<int>(state.range(0)));
  if (!context.ok()) {
    state.SkipWithError(("no GL context: " + context.error).c_str());
    return;
  }
  game::DemoScene scene(*context.renderer);
  RenderFrame frame;
  float time = 0.0f;
  for (auto _ : state) {
    scene.Update(time, 1.0f / 60.0f, frame);
    context.renderer->Render(frame, context.window->drawableSize());
    context.window->SwapBuffers();
    time += 1.0f / 60.0f;
  }
  state.counters["draw_calls"] = context.renderer->stats().drawCalls;
  state.counters["cpu_ms"] = context.renderer->stats().cpuMilliseconds;
}
BENCHMARK(BM_DemoSceneFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A straight track of 30 sections 20 units long, each with its ground, two walls and eight
// props of its own meshes over five materials, and twelve small spinning pickups of two
// meshes ahead of a camera with fog at 110 units: a level's start, whole frames of the
// render system (collecting, merging, drawing) with the swap.
void BM_TrackSections(benchmark::State& state) {
  Context context(/*quality=*/2);
  if (!context.ok()) {
    state.SkipWithError(("no GL context: " + context.error).c_str());
    return;
  }
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  engine.registry().Register<engine::MeshRenderer>("MeshRenderer");
  engine.registry().Register<engine::Camera>("Camera");
  engine.registry().Register<engine::RenderSettings>("RenderSettings");
  engine::RenderSystem system(engine, *context.renderer);
  system.staticBatches().SetEnabled(state.range(0) != 0);
  engine.AddSystem(&system);
  const glm::ivec2 size = context.window->drawableSize();
  engine.input().SetScreenSize(size.x, size.y);
  system.SetDrawableSize(size);

  engine::SceneObject* eye = engine.CreateObject("Camera");
  eye->transform().SetLocalPosition({0.0f, 6.0f, -8.0f});
  eye->transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
  eye->AddComponent<engine::Camera>();
  engine.CreateObject("Settings")->AddComponent<engine::RenderSettings>();
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 6; ++i) {
    auto m = Material::Create("Toon");
    m->SetColor(
        {0.2f + 0.1f * static_cast<float>(i), 0.7f, 0.9f - 0.1f * static_cast<float>(i), 1.0f});
    materials.push_back(m);
  }
  const auto add = [&](engine::SceneObject* parent, const glm::vec3& at,
                       const engine::MeshDef& mesh, int material) {
    engine::SceneObject* o = engine.CreateObject("Part", parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(0, materials[static_cast<std::size_t>(material)].get());
    return o;
  };
  for (int s = 0; s < 30; ++s) {
    engine::SceneObject* section = engine.CreateObject("Section");
    section->transform().SetLocalPosition({0.0f, 0.0f, 20.0f * static_cast<float>(s)});
    engine::MeshDef ground;
    ground.size = {8.0f + 0.01f * static_cast<float>(s), 0.2f, 20.0f};
    add(section, {0.0f, -0.1f, 10.0f}, ground, 0);
    engine::MeshDef wall;
    wall.size = {0.5f, 1.0f, 20.0f - 0.01f * static_cast<float>(s)};
    add(section, {-4.25f, 0.5f, 10.0f}, wall, 1);
    add(section, {4.25f, 0.5f, 10.0f}, wall, 1);
    for (int p = 0; p < 8; ++p) {
      engine::MeshDef prop;
      prop.shape = p % 2 == 0 ? "cylinder" : "roundedBox";
      prop.radius = 0.3f + 0.02f * static_cast<float>(s);
      prop.height = 2.0f + 0.1f * static_cast<float>(p);
      prop.size = glm::vec3(1.0f + 0.02f * static_cast<float>(s + p));
      add(section, {p % 2 == 0 ? -6.0f : 6.0f, 1.0f, 2.5f * static_cast<float>(p)}, prop,
          2 + p % 3);
    }
  }
  std::vector<engine::SceneObject*> pickups;
  for (int i = 0; i < 12; ++i) {
    engine::MeshDef coin;
    coin.shape = i % 2 == 0 ? "cylinder" : "sphere";
    coin.radius = 0.4f;
    coin.height = 0.1f;
    pickups.push_back(
        add(nullptr, {static_cast<float>(i % 3) - 1.0f, 0.8f, 5.0f + 3.0f * i}, coin, 5));
  }
  // Sections held still long enough to be merged, as they are once a level is built.
  for (int i = 0; i < engine::StaticBatches::kStillFrames + 1; ++i)
    engine.RunFrame(1.0 / 60.0);

  float spin = 0.0f;
  double render = 0.0;
  for (auto _ : state) {
    spin += 3.0f;
    for (engine::SceneObject* p : pickups)
      p->transform().SetLocalEulerAngles({90.0f, spin, 0.0f});
    engine.RunFrame(1.0 / 60.0);
    render += context.renderer->stats().cpuMilliseconds;
    context.window->SwapBuffers();
  }
  const RenderStats& stats = context.renderer->stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["render_cpu_ms"] = render / static_cast<double>(state.iterations());
  state.counters["batches"] = system.staticBatches().batchCount();
  engine.Shutdown();
  engine.RemoveSystem(&system);
}
BENCHMARK(BM_TrackSections)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
