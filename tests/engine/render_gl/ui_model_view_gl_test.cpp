// The render system turns a model view into a picture of the model's visible parts.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/model_view.h"
#include "engine/window/window.h"

namespace {

// Checks the frame description the render system collected, not pixels: one model picture, one UI
// draw that refers to it, and an empty 3D scene.
TEST(UiModelViewPicture, HoldsTheModelsShownPartsOnly) {
  std::string error;
  engine::WindowOptions options;
  options.hidden = true;
  auto window = engine::Window::Create(options, error);
  if (!window)
    GTEST_SKIP() << "no window here: " << error;
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  engine.registry().Register<engine::MeshRenderer>("MeshRenderer");
  auto renderer = engine::render::Renderer::Create({}, engine.log(), error);
  ASSERT_NE(renderer, nullptr) << error;
  engine::RenderSystem renderSystem(engine, *renderer);
  engine.AddSystem(&renderSystem);
  engine.input().SetScreenSize(540, 960);
  renderSystem.SetDrawableSize({540, 960});

  const auto gold = engine::render::Material::Create("Unlit");
  // Template objects serve as the model, so its cups must turn up in the view's picture and not
  // among the scene's own items.
  engine::SceneObject* model = engine.CreateTemplateObject("Trophy");
  engine.CreateTemplateObject("Cup", model)
      ->AddComponent<engine::MeshRenderer>()
      ->SetSharedMaterial(0, gold.get());
  engine::SceneObject* spare = engine.CreateTemplateObject("SpareCup", model);
  spare->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(0, gold.get());
  spare->SetActive(false);

  engine::SceneObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::SceneObject* preview = engine.CreateObject("Preview", canvas);
  preview->AddComponent<engine::ui::RectTransform>()->sizeDelta = {400, 300};
  auto* view = preview->AddComponent<engine::ui::ModelView>();
  view->model = model;
  // Switching the view off and on before the first frame must still leave exactly one picture in
  // uiModels.
  view->SetEnabled(false);
  view->SetEnabled(true);
  engine.RunFrame();

  const engine::render::RenderFrame& frame = renderSystem.lastFrame();
  ASSERT_EQ(frame.uiModels.size(), 1u);
  // The 540 × 960 screen shows two design units per pixel, so the 400 × 300 element needs a
  // picture of 200 × 150.
  EXPECT_EQ(frame.uiModels[0].size, glm::ivec2(200, 150));  // half-size screen
  EXPECT_EQ(frame.uiModels[0].items.size(), 1u);            // the spare stays hidden
  ASSERT_EQ(frame.screenUi.draws.size(), 1u);
  // An index into uiModels: the draw samples the first and only picture.
  EXPECT_EQ(frame.screenUi.draws[0].modelView, 0);
  EXPECT_EQ(frame.items.size(), 0u);  // not part of the 3D scene
  // renderSystem is a local declared after the engine and so is destroyed first; it has to be
  // unhooked before that happens.
  engine.Shutdown();
  engine.RemoveSystem(&renderSystem);
}

}  // namespace
