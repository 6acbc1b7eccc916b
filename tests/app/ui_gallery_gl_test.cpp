// The shipped UI gallery drawn in a real window: background, panel, buttons, icons and
// text land where the layout puts them, in a few draw calls, and a pressed button shows
// it.

#include <string>

#include <gtest/gtest.h>

#include "app/screens_window.h"
#include "engine/platform/device_language.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/counter_text.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::SceneObject;

class UiGalleryTest : public fs_test::ScreensWindowTest {
 protected:
  void SetUp() override {
    Start("scenes/ui-gallery", engine::SystemLanguage::English);
    if (IsSkipped() || HasFatalFailure())
      return;
    gallery = root;
    picture = renderer->ReadFramebuffer();
  }
  // Plays `count` frames, then reads the picture they left.
  void Frames(int count) {
    ScreensWindowTest::Frames(count);
    picture = renderer->ReadFramebuffer();
  }
  // The screen pixel at a fraction of an element's rectangle.
  glm::vec2 PointOf(const std::string& path, glm::vec2 fraction) {
    SceneObject* o = gallery->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (o == nullptr)
      return glm::vec2(0.0f);
    glm::vec3 corners[4];
    o->GetComponent<engine::ui::RectTransform>()->GetOutputCorners(corners);
    return glm::mix(glm::vec2(corners[0]), glm::vec2(corners[2]), fraction);
  }
  glm::vec4 ColourOf(const std::string& path, glm::vec2 fraction) {
    const glm::vec2 p = PointOf(path, fraction);
    return picture.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  SceneObject* gallery = nullptr;
  engine::render::Image picture;
};

TEST_F(UiGalleryTest, ControlsAppearWhereTheLayoutPutsThem) {
  ASSERT_EQ(picture.width, size.x);
  // Blue-violet background at the left edge, a white panel, a green PLAY and a blue FREE
  // button, a gold coin.
  const glm::vec4 background = picture.PixelAt(2, size.y / 2);
  EXPECT_GT(background.z, 0.6f);
  EXPECT_GT(background.z, background.y + 0.2f);
  const glm::vec4 panel = ColourOf("Panel", {0.02f, 0.5f});
  EXPECT_GT(panel.x, 0.9f);
  EXPECT_GT(panel.z, 0.9f);
  const glm::vec4 play = ColourOf("Play", {0.92f, 0.2f});
  EXPECT_GT(play.y, play.x + 0.3f);
  EXPECT_GT(play.y, play.z + 0.3f);
  const glm::vec4 video = ColourOf("Video", {0.92f, 0.2f});
  EXPECT_GT(video.z, video.x + 0.4f);
  const glm::vec4 coin = ColourOf("Coins/Icon", {0.5f, 0.14f});  // the face, below the star
  EXPECT_GT(coin.x, 0.85f);
  EXPECT_GT(coin.x, coin.z + 0.4f);
  // The title is white text with an outline: white pixels, but not everywhere.
  int white = 0;
  int samples = 0;
  for (float fx = 0.05f; fx < 1.0f; fx += 0.01f) {
    for (float fy = 0.1f; fy < 0.9f; fy += 0.1f) {
      const glm::vec4 c = ColourOf("Title", {fx, fy});
      white += c.x > 0.95f && c.y > 0.95f && c.z > 0.95f ? 1 : 0;
      ++samples;
    }
  }
  EXPECT_GT(white, samples / 10);
  EXPECT_LT(white, samples / 2);
  // The whole gallery: clip and model picture breaks only.
  const engine::render::RenderStats& stats = renderer->stats();
  EXPECT_GE(stats.uiDrawCalls, 1);
  EXPECT_LE(stats.uiDrawCalls, 8);
}

TEST_F(UiGalleryTest, APressedButtonDarkensAndItsClickCountsUp) {
  const glm::vec4 before = ColourOf("Play", {0.92f, 0.2f});
  const glm::vec2 press = PointOf("Play", {0.9f, 0.5f});
  engine.input().InjectTouch(engine::TouchPhase::Began, press);
  Frames(1);
  engine.input().InjectTouch(engine::TouchPhase::Stationary, press);
  Frames(10);
  const glm::vec4 pressed = ColourOf("Play", {0.92f, 0.2f});
  EXPECT_LT(pressed.y, before.y * 0.9f);
  engine.input().InjectTouch(engine::TouchPhase::Ended, press);
  Frames(1);
  engine.input().InjectTouch(engine::TouchPhase::None, press);
  Frames(40);
  const auto* coins = gallery->FindPath("Coins/Value")->GetComponent<engine::ui::CounterText>();
  EXPECT_EQ(coins->value(), 12500 + 250);
  EXPECT_EQ(coins->shown(), 12750);
  EXPECT_NEAR(ColourOf("Play", {0.92f, 0.2f}).y, before.y, 0.02f);
}

}  // namespace
