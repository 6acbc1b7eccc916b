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

TEST(Renderer, NeedsACurrentGlContext) {
  Log log;
  log.SetStderrEnabled(false);
  std::string error;
  EXPECT_EQ(render::Renderer::Create({}, log, error), nullptr);
  EXPECT_THAT(error, HasSubstr("no GL context is current"));
}

}  // namespace
}  // namespace engine
