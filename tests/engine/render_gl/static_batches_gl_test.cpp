// Still meshes whose materials look alike but for their colour are merged into few draws,
// and the picture stays what the separate draws made, also once a member hides, moves or
// its material is recoloured.

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render_gl/gl_fixture.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"

namespace engine::render {
namespace {

// Five unlit boxes and three lit spheres stand before one camera. Frame advances the engine and
// returns the picture, At reads the colour at a world point, and the tests set these against the
// batch, rebuild and draw counters.
class StaticBatchesTest : public GlTest {
 protected:
  void SetUp() override {
    QualityLevel direct{"direct", 1.0f, 0, true, 10, 1.0f / 60.0f};
    rendererOptions.qualityLevels = {direct};
    GlTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to stop too.
    // system then stays null, which tells TearDown that there is no engine to shut down.
    if (IsSkipped() || renderer == nullptr)
      return;
    engine.log().SetStderrEnabled(false);
    engine.registry().Register<MeshRenderer>("MeshRenderer");
    engine.registry().Register<Camera>("Camera");
    system = std::make_unique<RenderSystem>(engine, *renderer);
    engine.AddSystem(system.get());
    window->PollEvents(nullptr);
    // Input and render system both get the size in pixels, not in window points, so that
    // WorldToScreenPoint lands on the framebuffer pixel At reads.
    size = window->drawableSize();
    engine.input().SetScreenSize(size.x, size.y);
    system->SetDrawableSize(size);

    SceneObject* eye = engine.CreateObject("Camera");
    // Over the 6 units to the row at z = 0 the view drops by 6 × tan 25°, about 2.8, so it is
    // centred near y = 0.2 there, close to the boxes.
    eye->transform().SetLocalPosition({0.0f, 3.0f, -6.0f});
    eye->transform().SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
    camera = eye->AddComponent<Camera>();
    camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};

    red = Material::Create("Unlit");
    red->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    blue = Material::Create("Unlit");
    blue->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    lit = Material::Create("Toon");
    // Boxes of five sizes (five meshes) in a row, the last one blue, and lit spheres behind
    // them, one with a blob shadow.
    for (int i = 0; i < 5; ++i) {
      SceneObject* box = engine.CreateObject("Box");
      // Centres run from x = -2 to 2 and sizes from 0.4 to 0.6, so neighbours never touch and a
      // box's centre can be probed without hitting the next one.
      box->transform().SetLocalPosition({-2.0f + static_cast<float>(i), 0.5f, 0.0f});
      auto* r = box->AddComponent<MeshRenderer>();
      r->mesh.size = glm::vec3(0.4f + 0.05f * static_cast<float>(i));
      // Boxes 0 to 3 share one material object, so a single SetColor on red recolours four of
      // them.
      r->SetSharedMaterial(0, i == 4 ? blue.get() : red.get());
      boxes.push_back(box);
    }
    for (int i = 0; i < 3; ++i) {
      SceneObject* ball = engine.CreateObject("Ball");
      ball->transform().SetLocalPosition({-1.5f + 1.5f * static_cast<float>(i), 0.8f, 2.0f});
      auto* r = ball->AddComponent<MeshRenderer>();
      r->mesh.shape = "sphere";
      r->mesh.radius = 0.3f + 0.1f * static_cast<float>(i);
      r->blobShadow = i == 1;
      r->SetSharedMaterial(0, lit.get());
    }
  }
  void TearDown() override {
    // The system refers to the engine and the renderer, so it is shut down, unhooked and destroyed
    // before the base class tears down its part.
    if (system) {
      engine.Shutdown();
      engine.RemoveSystem(system.get());
      system.reset();
    }
    GlTest::TearDown();
  }

  Image Frame() {
    engine.RunFrame();
    return renderer->ReadFramebuffer();
  }
  // Gives the colour of whatever is drawn in front at that pixel, which need not be the object at
  // the point. The point must lie on screen.
  glm::vec4 At(const Image& image, const glm::vec3& world) const {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return image.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // Counts a pixel once if red, green or blue differs by more than 2; alpha is ignored. (100, 50,
  // 7) against (102, 50, 10) counts because of blue alone. Data past the end of the shorter image
  // is not compared.
  static int DifferentPixels(const Image& a, const Image& b) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
      for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 2) {
          ++count;
          break;
        }
      }
    }
    return count;
  }

  Engine engine;
  std::unique_ptr<RenderSystem> system;
  glm::ivec2 size{0};
  Camera* camera = nullptr;
  std::shared_ptr<Material> red, blue, lit;
  std::vector<SceneObject*> boxes;
};

TEST_F(StaticBatchesTest, StillMeshesDrawMergedAndLookTheSame) {
  system->staticBatches().SetEnabled(false);
  const Image separate = Frame();
  // Kept now because the counters read later belong to the merged frames.
  const int separateCalls = renderer->stats().drawCalls;
  EXPECT_EQ(system->staticBatches().batchCount(), 0);
  system->staticBatches().SetEnabled(true);
  // Before holding still long enough the items are merged as moving ones, per frame.
  EXPECT_LT(glm::distance(At(Frame(), {-2.0f, 0.5f, 0.0f}), glm::vec4(1, 0, 0, 1)), 0.02f);
  EXPECT_EQ(system->staticBatches().rebuildCount(), 0);
  Image merged;
  for (int i = 0; i < StaticBatches::kStillFrames + 1; ++i)
    merged = Frame();
  EXPECT_EQ(system->staticBatches().batchCount(), 2);  // one per look: unlit and lit
  // Eight meshes and a shadow draw became two batches and the shadow draw.
  EXPECT_EQ(separateCalls, 9);
  EXPECT_EQ(renderer->stats().drawCalls, 3);
  ASSERT_EQ(merged.width, separate.width);
  // One pixel in a thousand may differ, for instance 72 in a 200 × 360 picture.
  EXPECT_LE(DifferentPixels(separate, merged), separate.width * separate.height / 1000);
  EXPECT_LT(glm::distance(At(merged, {-2.0f, 0.5f, 0.0f}), glm::vec4(1, 0, 0, 1)), 0.02f);
  EXPECT_LT(glm::distance(At(merged, {2.0f, 0.5f, 0.0f}), glm::vec4(0, 0, 1, 1)), 0.02f);
  // Held still, nothing is rebuilt.
  const long long rebuilds = system->staticBatches().rebuildCount();
  Frame();
  EXPECT_EQ(system->staticBatches().rebuildCount(), rebuilds);
}

TEST_F(StaticBatchesTest, MovingItemsOutOfViewStayOutOfTheMergedMesh) {
  boxes[4]->transform().SetLocalPosition({0.0f, 0.5f, -20.0f});  // behind the camera
  Frame();
  // The box is active but out of view here, so switching it off next must not lower the triangle
  // count.
  const long long withHidden = renderer->stats().triangles;
  boxes[4]->SetActive(false);
  Frame();
  EXPECT_EQ(renderer->stats().triangles, withHidden);
  EXPECT_GE(system->staticBatches().batchCount(), 1);  // still merged as moving items
}

// The steps build on each other, and each change is checked in the very next frame, without
// waiting for the items to settle again.
TEST_F(StaticBatchesTest, HidingMovingAndRecolouringShowAtOnce) {
  for (int i = 0; i < StaticBatches::kStillFrames + 1; ++i)
    Frame();
  ASSERT_EQ(system->staticBatches().batchCount(), 2);

  boxes[2]->SetActive(false);
  Image image = Frame();
  // The line of sight through the gap has sunk to about y = -0.33 at z = 2, below the middle
  // sphere, so the background shows and not the sphere.
  EXPECT_LT(glm::distance(At(image, {0.0f, 0.5f, 0.0f}), glm::vec4(0, 0, 0, 1)), 0.02f);
  EXPECT_LT(glm::distance(At(image, {1.0f, 0.5f, 0.0f}), glm::vec4(1, 0, 0, 1)), 0.02f);

  red->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  image = Frame();
  EXPECT_LT(glm::distance(At(image, {-1.0f, 0.5f, 0.0f}), glm::vec4(0, 1, 0, 1)), 0.02f);
  // The blue box shares a batch with the recoloured ones and must keep its own colour.
  EXPECT_LT(glm::distance(At(image, {2.0f, 0.5f, 0.0f}), glm::vec4(0, 0, 1, 1)), 0.02f);

  boxes[0]->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});  // into the gap
  image = Frame();
  EXPECT_LT(glm::distance(At(image, {-2.0f, 0.5f, 0.0f}), glm::vec4(0, 0, 0, 1)), 0.02f);
  EXPECT_LT(glm::distance(At(image, {0.0f, 0.5f, 0.0f}), glm::vec4(0, 1, 0, 1)), 0.02f);

  // Something that keeps moving after holding still is left out of the batches for good.
  for (int move = 0; move < StaticBatches::kRestlessMoves + 1; ++move) {
    // Each round lets the box settle before it is placed again: at 0.5, its present height, in the
    // first round, then at 0.51, 0.52 and so on.
    for (int i = 0; i < StaticBatches::kStillFrames + 1; ++i)
      Frame();
    boxes[0]->transform().SetLocalPosition({0.0f, 0.5f + 0.01f * static_cast<float>(move), 0.0f});
  }
  for (int i = 0; i < StaticBatches::kStillFrames + 1; ++i)
    Frame();
  // Taken once the other meshes have settled, so a rebuild after this could come only from the
  // box's next move.
  const long long rebuilds = system->staticBatches().rebuildCount();
  boxes[0]->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
  image = Frame();
  EXPECT_EQ(system->staticBatches().rebuildCount(), rebuilds);
  EXPECT_LT(glm::distance(At(image, {0.0f, 0.6f, 0.0f}), glm::vec4(0, 1, 0, 1)), 0.02f);
}

}  // namespace
}  // namespace engine::render
