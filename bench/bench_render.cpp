// Renderer costs. The CPU side (culling, sorting, command submission) has a budget of
// 1 ms per frame for 600 mesh items sharing 12 materials, in at most 40 draw calls. The
// demo scene's whole frame under a software GL is reported for reference only.
// Both need a display or GL context (run under xvfb-run); without one they skip.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderer.h"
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

}  // namespace
