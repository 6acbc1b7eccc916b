// What needs no display: bad requests are refused with a message before SDL is touched.
#include "engine/window/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(Window, RefusesSizesThatAreNotPositive) {
  for (auto [w, h] : {std::pair{0, 960}, std::pair{540, -1}}) {
    WindowOptions options;
    options.width = w;
    options.height = h;
    std::string error;
    EXPECT_EQ(Window::Create(options, error), nullptr);
    EXPECT_THAT(error, HasSubstr("is not positive"));
  }
}

TEST(Window, AWindowWiderThanTheScreensAllowIsNarrowedAtItsHeight) {
  const struct {
    glm::ivec2 wanted;
    float maxAspect;
    glm::ivec2 kept;
  } cases[] = {
      {{1280, 720}, 0.75f, {540, 720}},     // landscape: the portrait game, as tall
      {{1536, 2048}, 0.75f, {1536, 2048}},  // 3:4 itself
      {{540, 960}, 0.75f, {540, 960}},      // phones are left alone
      {{1440, 3360}, 0.75f, {1440, 3360}},  // 9:21
      {{1000, 1000}, 0.75f, {750, 1000}},
      {{1280, 720}, 0.0f, {1280, 720}},  // no limit
      {{3, 1}, 0.75f, {1, 1}},           // never narrower than a pixel
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeepWithinAspect(c.wanted, c.maxAspect), c.kept)
        << c.wanted.x << "x" << c.wanted.y << " at " << c.maxAspect;
  }
}

TEST(Renderer, NeedsACurrentGlContext) {
  Log log;
  log.SetStderrEnabled(false);
  std::string error;
  EXPECT_EQ(render::Renderer::Create({}, log, error), nullptr);
  EXPECT_THAT(error, HasSubstr("no GL context is current"));
}

}  // namespace
}  // namespace engine
