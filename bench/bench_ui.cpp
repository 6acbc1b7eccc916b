// UI costs on the CPU: laying out a canvas and batching it for the renderer. The budget
// is 0.5 ms per frame for a screen of 400 graphics (images, shapes and texts) in at most
// 8 draw calls. Needs no display: the batching is what the render system hands over.
//
// The screen: a header, a scroll view (clipped) of 95 rows in a vertical layout group,
// each row a panel with an icon, a title and a counter, and a footer of buttons: the kind
// of shop or leaderboard list the game shows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/font_atlas.h"
#include "engine/render/render_frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_batcher.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shape.h"
#include "engine/ui/text.h"

namespace {

using engine::SceneObject;
using namespace engine::ui;

SceneObject* Element(engine::Engine& e, SceneObject* parent, glm::vec2 at, glm::vec2 size) {
  SceneObject* o = e.CreateObject("Element", parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  return o;
}

struct Screen {
  engine::Engine engine;
  std::unique_ptr<engine::render::FontAtlas> font;
  int graphics = 0;

  Screen() {
    engine.log().SetStderrEnabled(false);
    std::string error;
    font = engine::render::FontAtlas::Load({}, nullptr, error);
    SceneObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    SceneObject* header = Element(engine, root, {0, 860}, {1080, 200});
    Add<Shape>(header)->gradient = true;
    Add<Text>(header)->text = "LEADERBOARD";
    SceneObject* view = Element(engine, root, {0, 0}, {1000, 1400});
    Add<Image>(view)->sprite = "rounded-panel";
    view->AddComponent<RectMask>();
    SceneObject* list = Element(engine, view, {0, 700}, {1000, 10});
    list->GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 12;
    column->fitHeight = true;
    column->controlChildWidth = true;
    view->AddComponent<ScrollView>()->content = list->GetComponent<RectTransform>();
    for (int i = 0; i < 95; ++i) {
      SceneObject* row = Element(engine, list, {0, 0}, {1000, 140});
      Add<Shape>(row)->shadowColor = {0, 0, 0, 0.2f};
      Add<Image>(Element(engine, row, {-420, 0}, {110, 110}))->sprite = i % 2 ? "coin" : "star";
      Text* title = Add<Text>(Element(engine, row, {-60, 20}, {560, 60}));
      title->text = "Player " + std::to_string(i + 1);
      title->alignment = engine::render::TextAlignment::Left;
      Text* score = Add<Text>(Element(engine, row, {360, 0}, {240, 80}));
      score->text = std::to_string(100000 - i * 731);
      score->outlineWidth = 3;
    }
    SceneObject* footer = Element(engine, root, {0, -860}, {1080, 200});
    footer->AddComponent<HorizontalLayoutGroup>()->childAlignment = ChildAlignment::MiddleCenter;
    for (int i = 0; i < 17; ++i) {
      SceneObject* button = Element(engine, footer, {0, 0}, {70, 70});
      if (i % 2 == 0) {
        Add<Image>(button)->sprite = "play";
      } else {
        Add<Text>(button)->text = std::to_string(i);
      }
    }
  }
  template <class G>
  G* Add(SceneObject* o) {
    ++graphics;
    return o->AddComponent<G>();
  }
};

void BM_UiLayoutAndBatch400(benchmark::State& state) {
  Screen screen;
  if (!screen.font) {
    state.SkipWithError("the game's font is not installed");
    return;
  }
  UiScreen size;
  size.size = {1080, 1920};
  PopulateContext context;
  context.font = screen.font.get();
  engine::render::RenderFrame frame;
  for (auto _ : state) {
    frame.ClearLists();
    const CanvasList canvases = CanvasLayout::Run(screen.engine, size);
    BatchCanvases(canvases, size, context, frame);
    benchmark::DoNotOptimize(frame.screenUi.vertices.data());
  }
  state.counters["graphics"] = screen.graphics;
  state.counters["drawCalls"] = static_cast<double>(frame.screenUi.draws.size());
  state.counters["vertices"] = static_cast<double>(frame.screenUi.vertices.size());
}
BENCHMARK(BM_UiLayoutAndBatch400)->Unit(benchmark::kMillisecond);

}  // namespace
