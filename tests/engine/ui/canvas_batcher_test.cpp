// What a canvas turns into for the renderer: few draws, split only where the texture or
// the clip changes, and the geometry of sliced and filled images.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/canvas_batcher.h"
#include "engine/ui/image.h"
#include "engine/ui/shape.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh_writer.h"
#include "support/ui_fixture.h"

namespace fs_test {
namespace {

using engine::SceneObject;
using engine::render::UiMesh;
using engine::ui::Image;
using engine::ui::UiRect;

class CanvasBatcherTest : public UiTest {
 protected:
  UiMesh Batch(SceneObject* canvasObject) {
    ui.Refresh();
    UiMesh mesh;
    engine::ui::BatchCanvas(*canvasObject->GetComponent<engine::ui::Canvas>(), {}, mesh);
    return mesh;
  }
};

TEST_F(CanvasBatcherTest, ImagesShapesAndTextShareOneDraw) {
  SceneObject* canvas = MakeCanvas();
  for (int i = 0; i < 40; ++i) {
    SceneObject* o = MakeElement(canvas, "Item", {i * 10.0f, 0}, {50, 50});
    if (i % 3 == 0)
      o->AddComponent<Image>()->sprite = "circle";
    if (i % 3 == 1)
      o->AddComponent<engine::ui::Shape>();
    if (i % 3 == 2)
      o->AddComponent<engine::ui::Text>()->text = "12";  // no font here: draws nothing
  }
  const UiMesh mesh = Batch(canvas);
  ASSERT_EQ(mesh.draws.size(), 1u);
  EXPECT_EQ(mesh.draws[0].texture, &engine.spriteAtlas().texture());
  EXPECT_EQ(mesh.draws[0].indexCount, mesh.indices.size());
  EXPECT_EQ(mesh.vertices.size(), 27u * 4u);  // 14 images + 13 shapes, a quad each
  EXPECT_FALSE(mesh.draws[0].clipped);
}

TEST_F(CanvasBatcherTest, ClipsAndForeignTexturesBreakTheBatchInDrawOrder) {
  SceneObject* canvas = MakeCanvas();
  MakeElement(canvas, "Before", {0, 0}, {50, 50})->AddComponent<Image>();
  SceneObject* view = MakeElement(canvas, "View", {0, 0}, {400, 400});
  view->AddComponent<engine::ui::RectMask>();
  MakeElement(view, "Inside", {0, 0}, {50, 50})->AddComponent<Image>();
  MakeElement(view, "InsideToo", {0, 0}, {50, 50})->AddComponent<engine::ui::Shape>();
  MakeElement(canvas, "After", {0, 0}, {50, 50})->AddComponent<Image>();
  const UiMesh mesh = Batch(canvas);
  ASSERT_EQ(mesh.draws.size(), 3u);
  EXPECT_FALSE(mesh.draws[0].clipped);
  EXPECT_TRUE(mesh.draws[1].clipped);
  // The view is 400 design units: 200 pixels around the screen's centre.
  EXPECT_EQ(mesh.draws[1].clipRect, glm::ivec4(170, 380, 200, 200));
  EXPECT_EQ(mesh.draws[1].indexCount, 12u);
  EXPECT_FALSE(mesh.draws[2].clipped);
  EXPECT_EQ(mesh.draws[0].firstIndex + mesh.draws[0].indexCount, mesh.draws[1].firstIndex);

  // A shape needs no texture: it joins whatever draw is open; a sprite of another texture
  // does not.
  UiMesh direct;
  engine::ui::UiMeshWriter writer(direct);
  writer.BeginElement(glm::mat4(1.0f), false, {});
  engine::ui::AddRoundedBox(writer, {{0, 0}, {10, 10}}, 2, 0, 0, glm::vec4(1), glm::vec4(1));
  writer.UseTexture(nullptr, 3);
  engine::ui::AddSpriteQuad(writer, {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, glm::vec4(1));
  writer.BeginElement(glm::mat4(1.0f), false, {});
  writer.UseTexture(&engine.spriteAtlas().texture());
  engine::ui::AddSpriteQuad(writer, {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, glm::vec4(1));
  ASSERT_EQ(direct.draws.size(), 2u);
  EXPECT_EQ(direct.draws[0].modelView, 3);
  EXPECT_EQ(direct.draws[0].indexCount, 12u);
  EXPECT_EQ(direct.draws[1].modelView, -1);

  // The next canvas writes on into the same mesh: its first image does not take over a
  // picture's draw.
  engine::ui::UiMeshWriter next(direct);
  next.BeginElement(glm::mat4(1.0f), false, {});
  next.UseTexture(nullptr, 4);
  engine::ui::AddSpriteQuad(next, {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, glm::vec4(1));
  engine::ui::UiMeshWriter following(direct);
  following.BeginElement(glm::mat4(1.0f), false, {});
  following.UseTexture(&engine.spriteAtlas().texture());
  engine::ui::AddSpriteQuad(following, {{0, 0}, {10, 10}}, {0, 0}, {1, 1}, glm::vec4(1));
  ASSERT_EQ(direct.draws.size(), 4u);
  EXPECT_EQ(direct.draws[2].modelView, 4);
  EXPECT_EQ(direct.draws[2].texture, nullptr);
  EXPECT_EQ(direct.draws[3].modelView, -1);
}

TEST_F(CanvasBatcherTest, FadedOutElementsAddNothing) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* group = MakeElement(canvas, "Group", {0, 0}, {50, 50});
  group->AddComponent<Image>();
  group->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.0f;
  MakeElement(group, "Child", {0, 0}, {50, 50})->AddComponent<Image>();
  SceneObject* half = MakeElement(canvas, "Half", {0, 0}, {50, 50});
  half->AddComponent<Image>()->color = {1, 0, 0, 0.8f};
  half->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
  const UiMesh mesh = Batch(canvas);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_NEAR(mesh.vertices[0].color.w, 0.4f, 1e-6f);
}

// Geometry of one image over a 200 × 100 rectangle with its origin at the bottom-left.
class ImageGeometryTest : public ::testing::Test {
 protected:
  // An image on an object of its own (it finds its sprites in its engine's atlas).
  Image& NewImage() { return *engine.CreateObject("Image")->AddComponent<Image>(); }
  UiMesh Populate(Image& image) {
    UiMesh mesh;
    engine::ui::UiMeshWriter writer(mesh);
    writer.BeginElement(glm::mat4(1.0f), false, {});
    image.Populate(writer, kRect, {});
    return mesh;
  }
  static glm::vec2 Min(const UiMesh& m) {
    glm::vec2 lo(1e9f);
    for (const auto& v : m.vertices)
      lo = glm::min(lo, glm::vec2(v.position));
    return lo;
  }
  static glm::vec2 Max(const UiMesh& m) {
    glm::vec2 hi(-1e9f);
    for (const auto& v : m.vertices)
      hi = glm::max(hi, glm::vec2(v.position));
    return hi;
  }
  const UiRect kRect{{0, 0}, {200, 100}};
  engine::Engine engine;
};

TEST_F(ImageGeometryTest, SlicedKeepsTheBordersAndShrinksThemWhenCramped) {
  Image& image = NewImage();
  image.sprite = "rounded-panel";
  image.imageType = engine::ui::ImageType::Sliced;
  UiMesh mesh = Populate(image);
  EXPECT_EQ(mesh.vertices.size(), 16u);
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  const float border = engine.spriteAtlas().Find("rounded-panel")->border.x;
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, border);  // the second column
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 200.0f - border);
  image.sliceScale = 4.0f;  // 4 × 34 per side is more than 100 high: both shrink to 50
  mesh = Populate(image);
  EXPECT_FLOAT_EQ(mesh.vertices[4].position.y, 50.0f);
  EXPECT_FLOAT_EQ(mesh.vertices[8].position.y, 50.0f);
}

TEST_F(ImageGeometryTest, FilledShowsItsShareFromTheOrigin) {
  Image& image = NewImage();
  image.sprite = "white";
  image.imageType = engine::ui::ImageType::Filled;
  image.fillAmount = 0.25f;
  UiMesh mesh = Populate(image);
  EXPECT_EQ(Min(mesh), glm::vec2(0, 0));
  EXPECT_EQ(Max(mesh), glm::vec2(50, 100));
  image.fillOrigin = engine::ui::FillOrigin::Right;
  mesh = Populate(image);
  EXPECT_EQ(Min(mesh), glm::vec2(150, 0));
  image.fillMethod = engine::ui::FillMethod::Vertical;
  image.fillOrigin = engine::ui::FillOrigin::Top;
  mesh = Populate(image);
  EXPECT_EQ(Min(mesh), glm::vec2(0, 75));
  image.fillAmount = 0.0f;
  EXPECT_TRUE(Populate(image).vertices.empty());
}

TEST_F(ImageGeometryTest, RadialFillSweepsClockwiseFromTheTop) {
  Image& image = NewImage();
  image.sprite = "circle";
  image.imageType = engine::ui::ImageType::Filled;
  image.fillMethod = engine::ui::FillMethod::Radial;
  image.fillOrigin = engine::ui::FillOrigin::Top;
  image.fillAmount = 0.25f;
  UiMesh mesh = Populate(image);
  // A quarter clockwise from the top: the top-right quadrant of the square's angles.
  EXPECT_EQ(Min(mesh), glm::vec2(100, 50));
  EXPECT_NEAR(Max(mesh).x, 200.0f, 1e-3f);
  EXPECT_NEAR(Max(mesh).y, 100.0f, 1e-3f);
  image.fillClockwise = false;
  mesh = Populate(image);
  EXPECT_NEAR(Min(mesh).x, 0.0f, 1e-3f);
  EXPECT_NEAR(Max(mesh).x, 100.0f, 1e-3f);
  // Three quarters covers every corner but the top-left one.
  image.fillClockwise = true;
  image.fillAmount = 0.75f;
  mesh = Populate(image);
  int topLeft = 0;
  for (const auto& v : mesh.vertices)
    topLeft += (v.position.x < 1.0f && v.position.y > 99.0f) ? 1 : 0;
  EXPECT_EQ(topLeft, 0);
  EXPECT_EQ(Min(mesh), glm::vec2(0, 0));
  // Texture coordinates follow the positions (the sprite is mapped over the rectangle).
  const engine::ui::Sprite& s = *engine.spriteAtlas().Find("circle");
  for (const auto& v : mesh.vertices) {
    const glm::vec2 t = (glm::vec2(v.position) - kRect.min) / kRect.size;
    EXPECT_NEAR(v.uv.x, s.uvMin.x + (s.uvMax.x - s.uvMin.x) * t.x, 1e-5f);
  }
}

}  // namespace
}  // namespace fs_test
