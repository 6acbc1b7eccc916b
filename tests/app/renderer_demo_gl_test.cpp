// The renderer drawing the demo scene in a real window: where the camera puts things,
// instancing, resizing, quality levels, screenshots, and the phones' GL ES.

#include <cstdio>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/image.h"
#include "engine/render_gl/gl_fixture.h"
#include "host/demo_scene.h"

namespace engine::render {
namespace {

using game::DemoScene;

// Colours compare by hue: shading scales them, so test the direction of rgb.
float HueMatch(const glm::vec4& pixel, const glm::vec4& expected) {
  // The cosine of the angle between the two colours: 1 means the same hue at any brightness, so
  // (0.40, 0.37, 0.49) matches (0.80, 0.74, 0.98) fully. Alpha is dropped. Pure black has no
  // direction and gives NaN, which fails the EXPECT_GT checks.
  return glm::dot(glm::normalize(glm::vec3(pixel)), glm::normalize(glm::vec3(expected)));
}

class DemoRenderTest : public GlTest {
 protected:
  // Updates with fixed numbers, draws once and reads the picture back. The scene is not updated
  // again, so the camera and item positions asked of it afterwards belong to this picture.
  Image RenderDemo(DemoScene& scene) {
    RenderFrame frame;
    scene.Update(0.5f, 1.0f / 60.0f, frame);
    RenderOnce(frame);
    return renderer->ReadFramebuffer();
  }
};

TEST_F(DemoRenderTest, SkyGroundAndBadItemAreWhereTheCameraPutsThem) {
  DemoScene scene(*renderer);
  const Image image = RenderDemo(scene);
  const glm::ivec2 size = window->drawableSize();
  ASSERT_EQ(image.width, size.x);
  ASSERT_EQ(image.height, size.y);

  std::set<std::uint32_t> colours;
  // Samples every 37th pixel, at four bytes each, and packs red, green and blue into one number so
  // that the set counts distinct colours.
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 37) {
    colours.insert(static_cast<std::uint32_t>(image.rgba[i]) << 16 |
                   static_cast<std::uint32_t>(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 100u) << "the frame is nearly uniform";

  // Top rows: clear blue sky.
  for (int x : {10, size.x / 2, size.x - 10}) {
    // Row 0 is the bottom of the picture, so size.y - 3 lies near the top. In a pixel x, y and z
    // are red, green and blue.
    const glm::vec4 sky = image.PixelAt(x, size.y - 3);
    EXPECT_GT(sky.z, 0.85f) << "x " << x;
    // White is also high in blue; the lead over red rules it out.
    EXPECT_GT(sky.z, sky.x + 0.3f) << "x " << x;
  }
  // Bottom centre: the lavender track right under the camera.
  const glm::vec4 track = image.PixelAt(size.x / 2 + size.x / 10, 4);
  // 0.99 allows about 8 degrees between the colours.
  EXPECT_GT(HueMatch(track, {0.80f, 0.74f, 0.98f, 1.0f}), 0.99f)
      << track.x << " " << track.y << " " << track.z;

  // The red bad item, found through the camera math.
  const glm::vec3 screen =
      WorldToScreenPoint(scene.camera(), glm::vec2(size), scene.badItemPosition());
  // A point behind the camera has no meaningful x and y, so stop before using them as a pixel
  // position.
  ASSERT_GT(screen.z, 0.0f);
  const glm::vec4 bad = image.PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
  EXPECT_GT(bad.x, 0.5f);
  EXPECT_LT(bad.y, 0.25f);
  EXPECT_LT(bad.z, 0.25f);
  EXPECT_GT(HueMatch(bad, scene.badItemColor()), 0.97f);
}

// More than 60 items in fewer than 20 calls means over three items per call on average, which one
// call per item could not reach.
TEST_F(DemoRenderTest, InstancingKeepsDrawCallsFarBelowTheItemCount) {
  DemoScene scene(*renderer);
  RenderFrame frame;
  scene.Update(0.0f, 0.0f, frame);
  RenderOnce(frame);
  const RenderStats& stats = renderer->stats();
  EXPECT_GT(stats.itemsDrawn, 60);
  EXPECT_GT(stats.itemsCulled, 0);  // the walls and stripes behind the camera
  EXPECT_LT(stats.drawCalls, 20);
  EXPECT_GT(stats.triangles, 10000);
  EXPECT_GT(stats.cpuMilliseconds, 0.0);
  EXPECT_EQ(sink.CountLevel(LogLevel::Warning) + sink.CountLevel(LogLevel::Error), 0);
}

TEST_F(DemoRenderTest, ResizingTheWindowChangesTheViewport) {
  DemoScene scene(*renderer);
  RenderFrame frame;
  scene.Update(0.0f, 0.0f, frame);
  const glm::ivec2 before = RenderOnce(frame);
  EXPECT_EQ(renderer->stats().drawableSize, before);

  window->SetSize(200, 300);
  glm::ivec2 after = before;
  // The new size may take some frames to arrive, so draw until it shows, at most 50 times. The
  // checks use the reported size, not 200 x 300, because drawable pixels can differ from window
  // units.
  for (int i = 0; i < 50 && after == before; ++i)
    after = RenderOnce(frame);
  ASSERT_NE(after, before) << "the window never changed size";
  EXPECT_EQ(renderer->stats().drawableSize, after);
  EXPECT_EQ(renderer->stats().sceneSize, after);
  const Image image = renderer->ReadFramebuffer();
  EXPECT_EQ(image.width, after.x);
  EXPECT_EQ(image.height, after.y);
  // Still a proper picture: the sky at the top of the new size.
  EXPECT_GT(image.PixelAt(after.x / 2, after.y - 2).z, 0.85f);
}

TEST_F(DemoRenderTest, QualityLevelsScaleAndMultisampleTheScene) {
  DemoScene scene(*renderer);
  RenderFrame frame;
  scene.Update(0.0f, 0.0f, frame);
  ASSERT_TRUE(renderer->ApplyQuality(0));  // Low: 0.6 scale, no shadows
  const glm::ivec2 size = RenderOnce(frame);
  // Rounded before the conversion, which would cut off the fraction: a side of 101 gives 60.6 and
  // so 61.
  EXPECT_EQ(renderer->stats().sceneSize, glm::ivec2(glm::round(glm::vec2(size) * 0.6f)));
  const int lowCalls = renderer->stats().drawCalls;

  ASSERT_TRUE(renderer->ApplyQuality(2));  // High: full size, 4x multisampling, shadows
  RenderOnce(frame);
  EXPECT_EQ(renderer->stats().sceneSize, size);
  // The same frame is drawn at both levels, so the one extra call comes from the quality change;
  // all shadows share it.
  EXPECT_EQ(renderer->stats().drawCalls, lowCalls + 1);  // the blob shadows
  const Image image = renderer->ReadFramebuffer();
  const glm::vec3 screen =
      WorldToScreenPoint(scene.camera(), glm::vec2(size), scene.badItemPosition());
  EXPECT_GT(image.PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y)).x, 0.5f);

  EXPECT_FALSE(renderer->ApplyQuality(7));
  // A refused level leaves the current one in force.
  EXPECT_EQ(renderer->qualityIndex(), 2);
  EXPECT_EQ(sink.CountContaining(LogLevel::Error, "quality level 7 does not exist"), 1);
}

TEST_F(DemoRenderTest, ScreenshotIsAPngOfTheWindowSize) {
  DemoScene scene(*renderer);
  const Image image = RenderDemo(scene);
  const std::string path = ::testing::TempDir() + "demo_shot.png";
  std::string error;
  ASSERT_TRUE(WritePng(image, path, error)) << error;
  std::ifstream file(path, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
  // each; width and height follow at 16 and 20, so 24 bytes suffice.
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(file.good());
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  EXPECT_EQ(header[3], 'G');
  // PNG stores the high byte first: 0, 0, 2, 28 reads as 2 * 256 + 28 = 540.
  const auto be32 = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(be32(16), image.width);
  EXPECT_EQ(be32(20), image.height);
  std::remove(path.c_str());

  // A failed write must return false and name the path in the error.
  EXPECT_FALSE(WritePng(image, "/nonexistent-dir/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

class GlesDemoTest : public GlTest {
 protected:
  // The flag is set first so that the base set-up already runs with it.
  void SetUp() override {
    gles_ = true;
    GlTest::SetUp();
  }
};

TEST_F(GlesDemoTest, TheDemoSceneDrawsOnGles) {
  DemoScene scene(*renderer);
  RenderFrame frame;
  scene.Update(0.5f, 1.0f / 60.0f, frame);
  const glm::ivec2 size = RenderOnce(frame);
  const Image image = renderer->ReadFramebuffer();
  EXPECT_GT(image.PixelAt(size.x / 2, size.y - 2).z, 0.85f);  // sky
  const glm::vec3 bad =
      WorldToScreenPoint(scene.camera(), glm::vec2(size), scene.badItemPosition());
  EXPECT_GT(image.PixelAt(static_cast<int>(bad.x), static_cast<int>(bad.y)).x, 0.5f);
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::render
