/*
 * Draws small scenes through the renderer and checks single pixels of the picture read back:
 * blending order, blob shadows, the sky, text, particles and lines. A test fills `frame`, calls
 * Draw, which refreshes `size` and `image`, and then looks up the colour at a world point. Any
 * change to `frame` needs another Draw before the picture shows it. Materials are handed over as
 * plain pointers, so each test keeps the owning pointer until its last Draw.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/texture.h"
#include "engine/render_gl/gl_fixture.h"

namespace engine::render {
namespace {

// With blob shadows on, the other settings of a pixel-exact picture.
class EffectsTest : public DirectFrameTest {
 protected:
  EffectsTest() : DirectFrameTest(true) {}
  // Projects with the camera as it is now, into the picture of the last Draw. Moving the camera
  // between the two would look up the wrong pixel.
  glm::vec4 PixelAt(const glm::vec3& world) {
    const glm::vec3 s = WorldToScreenPoint(frame.camera, glm::vec2(size), world);
    return image.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // The caller must hold the result while it is drawn, because a DrawItem stores only the
  // material's address.
  static std::shared_ptr<Material> Flat(const glm::vec4& colour, BlendMode blend) {
    auto m = Material::Create("Unlit");
    m->SetColor(colour);
    m->blend = blend;
    return m;
  }
};

TEST_F(EffectsTest, TransparentItemsBlendBackToFront) {
  const MeshHandle quad = renderer->CreateMesh(MakeBox({2.0f, 2.0f, 0.01f}));
  const auto farGreen = Flat({0.0f, 1.0f, 0.0f, 0.5f}, BlendMode::AlphaBlend);
  const auto nearBlue = Flat({0.0f, 0.0f, 1.0f, 0.5f}, BlendMode::AlphaBlend);
  // Listed nearest first: the renderer must reorder them.
  frame.items.push_back(Item(quad, *nearBlue, {0.0f, 0.0f, 0.0f}));
  frame.items.push_back(Item(quad, *farGreen, {0.0f, 0.0f, 1.0f}));
  Draw();
  const glm::vec4 c = PixelAt({0.0f, 0.0f, 0.0f});
  // Green at half over black gives 0.5, and blue at half over that leaves green 0.25 and blue 0.5.
  // Drawn in the listed order the two values would be swapped.
  EXPECT_NEAR(c.y, 0.25f, 0.02f);
  EXPECT_NEAR(c.z, 0.5f, 0.02f);
}

TEST_F(EffectsTest, BlobShadowsDarkenTheGroundUnderFlaggedItems) {
  frame.camera.position = {0.0f, 8.0f, 0.0f};
  // Turns the view from +z to straight down, so the ground fills the picture.
  frame.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  const MeshHandle ground = renderer->CreateMesh(MakePlane({30.0f, 30.0f}));
  const MeshHandle ball = renderer->CreateMesh(MakeSphere(0.25f, 12, 8));
  // The view reaches about 2.6 to either side at this height.
  const auto white = Flat(glm::vec4(1.0f), BlendMode::Opaque);
  frame.items.push_back(Item(ground, *white, {0.0f, 0.0f, 0.0f}));
  DrawItem flagged = Item(ball, *white, {-1.5f, 0.5f, 0.0f});
  flagged.blobShadow = true;
  // The samples below lie 0.6 and 2.0 from the ball's centre along the ground: the first is
  // outside the ball's radius of 0.25 but within 1.5, the second beyond it. The plain ball stands
  // 3 units away, out of reach of this shadow.
  flagged.shadowRadius = 1.5f;
  frame.items.push_back(flagged);
  DrawItem plain = Item(ball, *white, {1.5f, 0.5f, 0.0f});
  frame.items.push_back(plain);
  Draw();
  // Beside the ball but inside its shadow; the same spot by the unflagged ball.
  EXPECT_LT(PixelAt({-1.5f, 0.0f, 0.6f}).x, 0.9f);
  EXPECT_GT(PixelAt({1.5f, 0.0f, 0.6f}).x, 0.99f);
  EXPECT_GT(PixelAt({-1.5f, 0.0f, 2.0f}).x, 0.99f);  // past the shadow's edge
}

TEST_F(EffectsTest, PanoramaSkyFollowsTheViewDirection) {
  // Left half of the panorama red, right half green: +x looks at u = 0.25, -x at 0.75.
  std::vector<std::uint8_t> pixels;
  for (int x = 0; x < 4; ++x) {
    // Columns 0 and 1 are red, 2 and 3 green. u = 0.25 and 0.75 each fall between two columns of
    // one colour, so rounding either way gives the same result.
    const bool left = x < 2;
    pixels.insert(pixels.end(), {static_cast<std::uint8_t>(left ? 255 : 0),
                                 static_cast<std::uint8_t>(left ? 0 : 255), 0, 255});
  }
  std::string error;
  auto panorama = Texture::Create("halves", 4, 1, pixels, error);
  // Nearest sampling without mipmaps keeps red and green from mixing.
  panorama->filter = TextureFilter::Nearest;
  panorama->mipmaps = false;
  auto sky = Material::Create("Sky");
  sky->SetMainTexture(panorama);
  frame.sky = sky.get();
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  frame.camera.rotation = glm::angleAxis(glm::radians(90.0f), up);
  Draw();
  EXPECT_GT(image.PixelAt(size.x / 2, size.y / 2).x, 0.9f);
  frame.camera.rotation = glm::angleAxis(glm::radians(-90.0f), up);
  Draw();
  EXPECT_GT(image.PixelAt(size.x / 2, size.y / 2).y, 0.9f);

  // Without a panorama the gradient: top colour overhead.
  sky->SetMainTexture(nullptr);
  sky->SetColor("_TopColor", {0.0f, 0.0f, 1.0f, 1.0f});
  // A negative turn about x tilts the view up, here to one degree short of straight overhead.
  frame.camera.rotation = glm::angleAxis(glm::radians(-89.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  Draw();
  EXPECT_GT(image.PixelAt(size.x / 2, size.y / 2).z, 0.95f);
}

TEST_F(EffectsTest, WorldTextDrawsInsideItsLayoutBox) {
  TextItem text;
  text.text = "II";
  text.style.size = 2.0f;
  text.color = glm::vec4(1.0f);
  frame.texts.push_back(text);
  Draw();
  // Laid out with the renderer's own font and the same style, so the box is the one the drawn text
  // should fill.
  const TextLayout layout = LayoutText(renderer->font(), text.text, text.style);
  int lit = 0;
  int outside = 0;
  const glm::vec3 lo = WorldToScreenPoint(frame.camera, glm::vec2(size),
                                          {layout.boundsMin.x - 0.2f, layout.boundsMin.y, 0.0f});
  const glm::vec3 hi = WorldToScreenPoint(frame.camera, glm::vec2(size),
                                          {layout.boundsMax.x + 0.2f, layout.boundsMax.y, 0.0f});
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Pixels below half brightness count as unlit, which leaves out the faint rim of soft glyph
      // edges.
      if (image.PixelAt(x, y).x < 0.5f)
        continue;
      const bool inside = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
      (inside ? lit : outside) += 1;
    }
  }
  EXPECT_GT(lit, 200);
  EXPECT_EQ(outside, 0);
}

TEST_F(EffectsTest, ParticlesAndLinesDrawWithinTheBudget) {
  auto sparkle = Material::Create("Particle");
  sparkle->blend = BlendMode::Additive;
  ParticleBatch batch;
  batch.material = sparkle.get();
  // Ten times the budget of 10. The budget shows only in the statistics: 10 * 0.2 = 2 already
  // clamps to white, so drawing all 100 would look the same.
  for (int i = 0; i < 100; ++i) {
    batch.quads.push_back({{0.0f, 0.5f, 0.0f}, 0.5f, 0.0f, {1.0f, 1.0f, 1.0f, 0.2f}});
  }
  frame.particles.push_back(batch);
  frame.lines.push_back({{-10.0f, -1.0f, 0.0f}, {10.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}});
  Draw();
  EXPECT_EQ(renderer->stats().particlesDrawn, 10);  // the quality level's budget
  // Ten additive quads of alpha 0.2 saturate to white.
  EXPECT_GT(PixelAt({0.0f, 0.5f, 0.0f}).y, 0.95f);
  const glm::vec4 line = PixelAt({0.0f, -1.0f, 0.0f});
  EXPECT_GT(line.x, 0.9f);
  // Low green shows that the pixel is the red line itself and not white light from the particles
  // above.
  EXPECT_LT(line.y, 0.1f);
}

}  // namespace
}  // namespace engine::render
