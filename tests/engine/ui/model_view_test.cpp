// Model views keep their own inactive copy of the model, turn it, and ask for a picture
// the size of their element.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/ui/model_view.h"
#include "engine/ui/ui_mesh_writer.h"
#include "support/ui_fixture.h"

namespace fs_test {
namespace {

using engine::SceneObject;

class RecordingSink final : public engine::ui::ModelPictureSink {
 public:
  int AddPicture(engine::ui::ModelView& view, glm::ivec2 pixels) override {
    asked.push_back(pixels);
    views.push_back(&view);
    return answer;
  }
  int answer = 2;
  std::vector<glm::ivec2> asked;
  std::vector<engine::ui::ModelView*> views;
};

class ModelViewTest : public UiTest {
 protected:
  void SetUp() override {
    engine.registry().Register<engine::MeshRenderer>("MeshRenderer");  // copies need it
    model = engine.CreateTemplateObject("Chest");
    engine.CreateTemplateObject("Lid", model)->AddComponent<engine::MeshRenderer>();
    SceneObject* canvas = MakeCanvas();
    element = MakeElement(canvas, "Preview", {0, 0}, {300, 200});
    view = element->AddComponent<engine::ui::ModelView>();
    view->model = model;
    view->spinSpeed = 90.0f;
    // Enabled again so that it copies the model it was given after being added.
    view->SetEnabled(false);
    view->SetEnabled(true);
  }
  SceneObject* model = nullptr;
  SceneObject* element = nullptr;
  engine::ui::ModelView* view = nullptr;
};

TEST_F(ModelViewTest, KeepsAnInactiveCopyThatTurnsAndGoesWithTheView) {
  SceneObject* copy = view->instance();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, model);
  EXPECT_FALSE(copy->activeInHierarchy());  // the 3D scene never draws it
  EXPECT_EQ(copy->parent(), nullptr);
  ASSERT_NE(copy->FindPath("Lid"), nullptr);
  for (int i = 0; i < 30; ++i)
    Idle();
  EXPECT_NEAR(copy->transform().eulerAngles().y, 45.0f, 0.5f);
  view->SetEnabled(false);  // turning it off and on keeps the same copy
  view->SetEnabled(true);
  EXPECT_EQ(view->instance(), copy);
  const engine::Ref<SceneObject> watch(copy);
  engine.Destroy(element);
  Idle();
  EXPECT_FALSE(watch);
}

TEST_F(ModelViewTest, AnotherModelReplacesTheCopyAtOnce) {
  const engine::Ref<SceneObject> old(view->instance());
  SceneObject* other = engine.CreateTemplateObject("Barrel");
  view->SetModel(other);
  EXPECT_FALSE(old);
  ASSERT_NE(view->instance(), nullptr);
  EXPECT_EQ(view->instance()->name(), "Barrel (ModelView)");
  SceneObject* copy = view->instance();
  view->SetModel(other);  // the same model keeps its copy
  EXPECT_EQ(view->instance(), copy);
  view->SetModel(nullptr);
  EXPECT_EQ(view->instance(), nullptr);
  // A view switched off copies its new model when it is switched on again.
  view->SetEnabled(false);
  view->SetModel(model);
  EXPECT_EQ(view->instance(), nullptr);
  view->SetEnabled(true);
  ASSERT_NE(view->instance(), nullptr);
  EXPECT_NE(view->instance()->FindPath("Lid"), nullptr);
}

TEST_F(ModelViewTest, AsksForAPictureOfItsElementsPixels) {
  ui.Refresh();
  RecordingSink sink;
  engine::render::UiMesh mesh;
  engine::ui::UiMeshWriter writer(mesh);
  engine::ui::PopulateContext context;
  context.pictures = &sink;
  context.scaleFactor = 0.5f;
  const auto* rect = element->GetComponent<engine::ui::RectTransform>();
  view->Populate(writer, rect->rect(), context);
  ASSERT_EQ(sink.asked.size(), 1u);
  EXPECT_EQ(sink.asked[0], glm::ivec2(150, 100));
  ASSERT_EQ(mesh.draws.size(), 1u);
  EXPECT_EQ(mesh.draws[0].modelView, 2);
  EXPECT_EQ(mesh.vertices.front().uv, glm::vec2(0.0f));
  EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(1.0f));
  // World canvases use the fixed picture size; no picture, no quad.
  context.world = true;
  sink.answer = -1;
  view->Populate(writer, rect->rect(), context);
  EXPECT_EQ(sink.asked[1], glm::ivec2(view->worldPictureSize));
  EXPECT_EQ(mesh.vertices.size(), 4u);
  // The camera looks from where it is told, at what it is told.
  view->cameraPosition = {0, 0, -3};
  view->lookAt = {0, 0, 0};
  const engine::render::CameraData camera = view->CameraFor();
  EXPECT_NEAR(glm::length(camera.rotation * glm::vec3(0, 0, 1) - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  EXPECT_EQ(camera.clearColor, view->background);
}

// A shop slot reused for another skin: the copy follows the template, the same template
// again keeps it; a still view keeps its picture's key until something changes it.
TEST_F(ModelViewTest, SetModelSwapsTheCopyAndAStillPictureKeepsItsKeyUntilChanged) {
  EXPECT_EQ(view->StillKey(), 0u);  // it spins: drawn every frame
  view->spinSpeed = 0.0f;
  SceneObject* first = view->instance();
  const std::uint64_t key = view->StillKey();
  EXPECT_NE(key, 0u);
  view->SetModel(model);
  EXPECT_EQ(view->instance(), first);
  EXPECT_EQ(view->StillKey(), key);

  SceneObject* other = engine.CreateTemplateObject("Crate");
  view->SetModel(other);
  SceneObject* second = view->instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->FindPath("Lid"), nullptr);
  EXPECT_NE(view->StillKey(), key);
  const engine::Ref<SceneObject> old(first);
  Idle();
  EXPECT_FALSE(old);  // the copy of the first template is gone

  const std::uint64_t secondKey = view->StillKey();
  view->Redraw();
  EXPECT_NE(view->StillKey(), secondKey);
  view->SetModel(nullptr);
  EXPECT_EQ(view->instance(), nullptr);
  view->SetEnabled(false);  // a disabled view makes its copy only once enabled again
  view->SetModel(model);
  EXPECT_EQ(view->instance(), nullptr);
  view->SetEnabled(true);
  EXPECT_NE(view->instance(), nullptr);
}

}  // namespace
}  // namespace fs_test
