// The UI pass on the GPU: screen UI over the finished picture, shapes by distance,
// scissor clips, world canvases depth-tested against the scene, and model pictures.

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render_gl/gl_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/shape.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_mesh_writer.h"

namespace engine::render {
namespace {

using ui::UiMeshWriter;

// Without blob shadows, the other settings of a pixel-exact picture.
class UiPassTest : public DirectFrameTest {
 protected:
  UiPassTest() : DirectFrameTest(false) {}
  glm::vec4 At(glm::vec2 pixel) const {
    return image.PixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
};

TEST_F(UiPassTest, ScreenShapesAreRoundAndClipsCutThem) {
  UiMeshWriter writer(frame.screenUi);
  writer.BeginElement(glm::mat4(1.0f), false, {});
  // A red 200 × 100 pill at the bottom-left, then a clipped green square over its middle.
  ui::AddRoundedBox(writer, {{10, 10}, {200, 100}}, 50, 0, 0, {1, 0, 0, 1}, {1, 0, 0, 1});
  writer.BeginElement(glm::mat4(1.0f), true, {100, 0, 30, 480});
  ui::AddRoundedBox(writer, {{60, 20}, {100, 80}}, 0, 0, 0, {0, 1, 0, 1}, {0, 1, 0, 1});
  ASSERT_EQ(frame.screenUi.draws.size(), 2u);
  Draw();
  EXPECT_GT(At({40, 60}).x, 0.95f);   // inside the pill's rounded end
  EXPECT_LT(At({12, 12}).x, 0.05f);   // its corner is cut away
  EXPECT_GT(At({115, 60}).y, 0.95f);  // the green square inside the clip
  EXPECT_GT(At({80, 60}).x, 0.95f);   // left of the clip: still red
  EXPECT_LT(At({80, 60}).y, 0.05f);
  EXPECT_EQ(renderer->stats().uiDrawCalls, 2);
}

TEST_F(UiPassTest, SpritesSampleTheAtlasAndScreenUiCoversTheScene) {
  const MeshHandle box = renderer->CreateMesh(MakeBox({20.0f, 20.0f, 0.5f}));
  auto white = Material::Create("Unlit");
  white->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  frame.items.push_back({box, white.get(), glm::mat4(1.0f), false, 0.0f});
  const ui::SpriteAtlas atlas;
  const ui::Sprite& circle = *atlas.Find("circle");
  UiMeshWriter writer(frame.screenUi);
  writer.BeginElement(glm::mat4(1.0f), false, {});
  writer.UseTexture(&atlas.texture());
  ui::AddSpriteQuad(writer, {{20, 20}, {100, 100}}, circle.uvMin, circle.uvMax, {0, 0, 1, 1});
  Draw();
  EXPECT_EQ(At({70, 70}), glm::vec4(0, 0, 1, 1));  // the tinted circle over the white box
  EXPECT_EQ(At({22, 22}), glm::vec4(1, 1, 1, 1));  // outside the circle: the box shows
}

TEST_F(UiPassTest, WorldCanvasesHideBehindNearerGeometry) {
  const MeshHandle box = renderer->CreateMesh(MakeBox({1.0f, 4.0f, 0.5f}));
  auto white = Material::Create("Unlit");
  white->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  frame.items.push_back({box, white.get(), glm::mat4(1.0f), false, 0.0f});
  // A 4 × 1 world-unit plate behind the box, facing the camera.
  UiMeshWriter writer(frame.worldUi);
  writer.BeginElement(glm::translate(glm::mat4(1.0f), {0, 0, 2}), false, {});
  ui::AddRoundedBox(writer, {{-2.0f, -0.5f}, {4.0f, 1.0f}}, 0.2f, 0, 0, {0, 1, 0, 1}, {0, 1, 0, 1});
  Draw();
  const auto screen = [&](glm::vec3 world) {
    return glm::vec2(WorldToScreenPoint(frame.camera, glm::vec2(size), world));
  };
  EXPECT_EQ(At(screen({0, 0, 2})), glm::vec4(1, 1, 1, 1));  // the box is in front
  EXPECT_GT(At(screen({1.3f, 0, 2})).y, 0.95f);             // beside it, the plate
  EXPECT_LT(At(screen({1.3f, 0, 2})).x, 0.05f);
}

TEST_F(UiPassTest, ModelPicturesShowTheirOwnCameraView) {
  const MeshHandle box = renderer->CreateMesh(MakeBox({1.0f, 1.0f, 1.0f}));
  auto yellow = Material::Create("Unlit");
  yellow->SetColor({1.0f, 1.0f, 0.0f, 1.0f});
  UiModelView view;
  view.size = {64, 64};
  view.camera.position = {0, 0, -3};
  view.camera.clearColor = {0, 0, 0, 0};  // see-through around the model
  view.items.push_back({box, yellow.get(), glm::mat4(1.0f), false, 0.0f});
  frame.uiModels.push_back(view);
  frame.camera.clearColor = {0.0f, 0.0f, 0.5f, 1.0f};
  UiMeshWriter writer(frame.screenUi);
  writer.BeginElement(glm::mat4(1.0f), false, {});
  writer.UseTexture(nullptr, 0);
  ui::AddSpriteQuad(writer, {{0, 0}, {128, 128}}, {0, 0}, {1, 1}, glm::vec4(1));
  Draw();
  const glm::vec4 centre = At({64, 64});
  EXPECT_GT(centre.x, 0.95f);
  EXPECT_GT(centre.y, 0.95f);
  EXPECT_LT(centre.z, 0.05f);
  EXPECT_NEAR(At({4, 4}).z, 0.5f, 0.02f);  // the picture's clear alpha lets the sky through
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
}

}  // namespace
}  // namespace engine::render
