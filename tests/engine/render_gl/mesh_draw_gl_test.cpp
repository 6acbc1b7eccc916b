/*
 * Draws meshes through the renderer and checks its statistics, the pixels read back and the
 * messages it logs. It covers grouping items into few draws, culling, shared and differing
 * colours, texture scale, dead mesh handles and unknown shaders. Tests fill `frame.items`, call
 * RenderOnce and then read stats() or ReadFramebuffer(), which describe the frame just rendered.
 * Items point to their materials, so a material must outlive the last render that uses it, and a
 * change to it shows in the next one.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/texture_generators.h"
#include "engine/render_gl/gl_fixture.h"

namespace engine::render {
namespace {

class MeshDrawTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or failure in the base SetUp ends only that function, and the renderer is then null,
    // so this one has to stop by itself.
    if (IsSkipped() || renderer == nullptr)
      return;
    // No target scaling or multisampling: pixels map one to one.
    rendererOptions.quality = 2;
    renderer->ApplyQuality(2);
    frame.camera.position = {0.0f, 0.0f, -5.0f};
    frame.camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
  }
  RenderFrame frame;
};

TEST_F(MeshDrawTest, ItemsSharingMeshAndMaterialBecomeOneDraw) {
  const MeshHandle cube = renderer->CreateMesh(MakeBox(glm::vec3(0.1f)));
  const MeshHandle ball = renderer->CreateMesh(MakeSphere(0.05f, 8, 6));
  auto red = Material::Create("Toon");
  auto blue = Material::Create("Unlit");
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 at(static_cast<float>(i % 10) * 0.2f - 1.0f,
                       static_cast<float>(i / 10) * 0.2f - 1.0f, 2.0f);
    frame.items.push_back(Item(cube, *red, at));
    // Materials and meshes alternate in the list, so reaching three draws takes grouping by the
    // renderer and not just merging of neighbours.
    frame.items.push_back(Item(i % 2 == 0 ? cube : ball, *blue, at));
  }
  // Behind the camera: culled, never drawn.
  for (int i = 0; i < 10; ++i)
    frame.items.push_back(Item(cube, *red, {0.0f, 0.0f, -20.0f}));
  RenderOnce(frame);
  const RenderStats& stats = renderer->stats();
  EXPECT_EQ(stats.drawCalls, 3);  // (cube, red), (cube, blue), (ball, blue)
  EXPECT_EQ(stats.itemsDrawn, 200);
  EXPECT_EQ(stats.itemsCulled, 10);
  // The boxes have 12 triangles each: 100 red ones and the 50 blue ones at even i make 150, and
  // the other 50 blue items are balls.
  EXPECT_EQ(stats.triangles,
            150 * 12 + 50 * static_cast<long long>(MakeSphere(0.05f, 8, 6).triangleCount()));
}

TEST_F(MeshDrawTest, RecolouringASharedMaterialRecoloursEveryDraw) {
  const MeshHandle quad = renderer->CreateMesh(MakeBox({1.0f, 1.0f, 0.1f}));
  auto shared = Material::Create("Unlit");
  shared->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  frame.items.push_back(Item(quad, *shared, {-0.6f, 0.0f, 0.0f}));
  frame.items.push_back(Item(quad, *shared, {0.6f, 0.0f, 0.0f}));
  const glm::ivec2 size = RenderOnce(frame);
  // Reads the framebuffer anew on each call, so the same helper serves both frames.
  const auto at = [&](const glm::vec3& world) {
    const glm::vec3 s = WorldToScreenPoint(frame.camera, glm::vec2(size), world);
    return renderer->ReadFramebuffer().PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_GT(at({-0.6f, 0.0f, 0.0f}).x, 0.95f);
  EXPECT_GT(at({0.6f, 0.0f, 0.0f}).x, 0.95f);
  // The items are not rebuilt: they refer to the material, so both must turn green on the next
  // render.
  shared->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  RenderOnce(frame);
  EXPECT_GT(at({-0.6f, 0.0f, 0.0f}).y, 0.95f);
  EXPECT_LT(at({0.6f, 0.0f, 0.0f}).x, 0.05f);
}

TEST_F(MeshDrawTest, MaterialsDifferingOnlyInColourShareDrawsAndKeepTheirColours) {
  const MeshHandle cube = renderer->CreateMesh(MakeBox(glm::vec3(0.4f)));
  const MeshHandle slab = renderer->CreateMesh(MakeBox({0.4f, 0.4f, 0.05f}));
  const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<std::shared_ptr<Material>> solid, glass;
  for (const glm::vec4& c : colours) {
    solid.push_back(Material::Create("Unlit"));
    solid.back()->SetColor(c);
    glass.push_back(Material::Create("Unlit"));
    glass.back()->SetColor(glm::vec4(glm::vec3(c), 0.5f));
    glass.back()->blend = BlendMode::AlphaBlend;
  }
  // Opaque cubes in three colours along the top; below, blended slabs and cubes taking turns
  // from far to near, slabs on the left and cubes on the right, apart on screen.
  for (int i = 0; i < 3; ++i)
    frame.items.push_back(
        Item(cube, *solid[i], {-0.8f + 0.8f * static_cast<float>(i), 0.8f, 0.0f}));
  for (int i = 0; i < 3; ++i) {
    // Depths are 2, 1.5 and 1, with a slab and a cube at each. Strict list order would switch mesh
    // at every item and need six draws; as the two columns never overlap on screen, each mesh can
    // go out in one.
    const float z = 2.0f - 0.5f * static_cast<float>(i);
    frame.items.push_back(Item(slab, *glass[i], {-0.8f, -0.6f, z}));
    frame.items.push_back(Item(cube, *glass[i], {0.8f, -0.6f, z}));
  }
  glm::ivec2 size = RenderOnce(frame);
  EXPECT_EQ(renderer->stats().drawCalls, 3);  // the opaque cubes, the slabs, the blended cubes
  Image image = renderer->ReadFramebuffer();
  // Captures `image` and `size` by reference, so it reads the second picture once both are
  // assigned again below.
  const auto at = [&](const glm::vec3& world) {
    const glm::vec3 s = WorldToScreenPoint(frame.camera, glm::vec2(size), world);
    return image.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  for (int i = 0; i < 3; ++i) {
    // z = -0.2 is the front face of a cube 0.4 wide, the side towards the camera.
    EXPECT_LT(glm::distance(at({-0.8f + 0.8f * static_cast<float>(i), 0.8f, -0.2f}), colours[i]),
              0.02f)
        << i;
  }

  // Stacked on one spot, they overlap: no draw is regrouped, and the nearest blends last.
  frame.items.clear();
  frame.items.push_back(Item(slab, *glass[0], {0.0f, 0.0f, 2.0f}));
  frame.items.push_back(Item(cube, *glass[1], {0.0f, 0.0f, 1.0f}));
  frame.items.push_back(Item(slab, *glass[2], {0.0f, 0.0f, 0.0f}));
  size = RenderOnce(frame);
  // Slab, cube, slab: drawing the two slabs together would put one of them on the wrong side of
  // the cube in the blend.
  EXPECT_EQ(renderer->stats().drawCalls, 3);
  image = renderer->ReadFramebuffer();
  // Black, then red, green and blue at half: (0.125, 0.25, 0.5) only in that order.
  EXPECT_LT(glm::distance(glm::vec3(at({0.0f, 0.0f, -0.1f})), glm::vec3(0.125f, 0.25f, 0.5f)),
            0.03f);
}

TEST_F(MeshDrawTest, TexturesAreSampledWithTheMaterialScale) {
  // The face spans -2 to 2, so x = -1 is at u = 0.25 and x = 1 at u = 0.75, the middles of the two
  // checker cells.
  const MeshHandle quad = renderer->CreateMesh(MakeBox({4.0f, 4.0f, 0.1f}));
  auto checker = Material::Create("Unlit");
  const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
  auto texture = MakeChecker(64, 64, 2, red, blue);
  texture->filter = TextureFilter::Nearest;
  texture->mipmaps = false;
  checker->SetMainTexture(texture);
  frame.items.push_back(Item(quad, *checker, {0.0f, 0.0f, 0.0f}));
  const glm::ivec2 size = RenderOnce(frame);
  const auto at = [&](float x, float y) {
    const glm::vec3 s = WorldToScreenPoint(frame.camera, glm::vec2(size), {x, y, -0.05f});
    return renderer->ReadFramebuffer().PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  // The front face's uv (0, 0) is at its bottom-left: the red cell.
  EXPECT_GT(at(-1.0f, -1.0f).x, 0.9f);
  EXPECT_GT(at(1.0f, -1.0f).z, 0.9f);
  EXPECT_GT(at(1.0f, 1.0f).x, 0.9f);
  // Twice the scale: four cells across, so the quarter points swap colour.
  checker->mainTextureScale = {2.0f, 2.0f};
  RenderOnce(frame);
  // x = -0.5 is u = 0.375, doubled to 0.75 and so in the second cell, while y = -1.5 gives 0.25:
  // blue. At x = -1.5 both come to 0.25, which is red.
  EXPECT_GT(at(-0.5f, -1.5f).z, 0.9f);
  EXPECT_GT(at(-1.5f, -1.5f).x, 0.9f);
}

TEST_F(MeshDrawTest, BadMeshesAndItemsAreReportedAndSkipped) {
  MeshData broken = MakeBox();
  // One normal fewer than there are positions, which must be refused with an invalid handle and an
  // error.
  broken.normals.pop_back();
  const MeshHandle bad = renderer->CreateMesh(broken);
  EXPECT_FALSE(bad.valid());
  EXPECT_EQ(sink.CountContaining(LogLevel::Error, "normals for"), 1);
  EXPECT_FALSE(renderer->CreateMesh(MeshData{}).valid());

  const MeshHandle cube = renderer->CreateMesh(MakeBox());
  ASSERT_TRUE(renderer->IsValid(cube));
  // The corner of a unit cube is sqrt(3 * 0.25) from its centre.
  EXPECT_NEAR(renderer->MeshBounds(cube).radius, std::sqrt(0.75f), 1e-5f);
  renderer->DestroyMesh(cube);
  EXPECT_FALSE(renderer->IsValid(cube));
  // A new mesh may reuse the slot; the old handle stays dead.
  const MeshHandle again = renderer->CreateMesh(MakeBox());
  // Checked again after the new mesh exists, because a reused slot is what could bring the old
  // handle back to life.
  EXPECT_FALSE(renderer->IsValid(cube));
  EXPECT_TRUE(renderer->IsValid(again));

  auto material = Material::Create("Toon");
  frame.items.push_back(Item(cube, *material, {0.0f, 0.0f, 0.0f}));
  frame.items.push_back(Item(again, *material, {0.0f, 0.0f, 0.0f}));
  DrawItem noMaterial = Item(again, *material, {0.0f, 0.0f, 0.0f});
  noMaterial.material = nullptr;
  frame.items.push_back(noMaterial);
  RenderOnce(frame);
  // The second frame repeats both mistakes, yet each warning is counted once. The statistics cover
  // one frame, so one item is drawn, not two.
  RenderOnce(frame);
  EXPECT_EQ(renderer->stats().itemsDrawn, 1);
  EXPECT_EQ(sink.CountContaining(LogLevel::Warning, "invalid mesh handle"), 1);
  EXPECT_EQ(sink.CountContaining(LogLevel::Warning, "no material"), 1);
}

TEST_F(MeshDrawTest, UnknownShadersDrawMagentaAndSayWhich) {
  const MeshHandle cube = renderer->CreateMesh(MakeBox());
  // Built directly with a shader name the renderer does not know; the second string is the name
  // the warning quotes.
  Material odd("Chrome", "mirror ball");
  frame.items.push_back(Item(cube, odd, {0.0f, 0.0f, 0.0f}));
  const glm::ivec2 size = RenderOnce(frame);
  const Image image = renderer->ReadFramebuffer();
  const glm::vec4 centre = image.PixelAt(size.x / 2, size.y / 2);
  // High red and blue with low green is magenta, so the item stays visible instead of vanishing.
  EXPECT_GT(centre.x, 0.9f);
  EXPECT_LT(centre.y, 0.1f);
  EXPECT_GT(centre.z, 0.9f);
  EXPECT_EQ(sink.CountContaining(LogLevel::Warning, "'mirror ball' uses the unknown shader"), 1);
}

}  // namespace
}  // namespace engine::render
