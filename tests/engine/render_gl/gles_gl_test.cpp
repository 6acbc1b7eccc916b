// The phones' API: every shader must build as GLSL ES 3.00, in an OpenGL ES 3.0 context.
#include <gtest/gtest.h>

#include "engine/render/demo_scene.h"
#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/shader_sources.h"
#include "engine/render_gl/gl_fixture.h"

namespace engine::render {
namespace {

class GlesTest : public GlTest {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp, which reads it when it chooses the kind of context to ask
    // for.
    gles_ = true;
    GlTest::SetUp();
  }
};

TEST_F(GlesTest, EveryProgramBuildsAsGlslEs300) {
  // On a desktop context the builds below would say nothing about GLSL ES, so the test stops here.
  ASSERT_TRUE(renderer->isGles()) << "asked for OpenGL ES, got desktop GL";
  for (const detail::ProgramSource* source : detail::AllPrograms()) {
    // Each source gets a fresh program, and EXPECT lets the loop go on, so one run reports every
    // shader that fails.
    detail::GlProgram program;
    std::string error;
    EXPECT_TRUE(program.Build(*source, /*gles=*/true, error)) << error;
  }
}

TEST_F(GlesTest, TheDemoSceneDrawsOnGles) {
  DemoScene scene(*renderer);
  RenderFrame frame;
  scene.Update(0.5f, 1.0f / 60.0f, frame);
  const glm::ivec2 size = RenderOnce(frame);
  const Image image = renderer->ReadFramebuffer();
  // Near the top of the picture, as rows count from the bottom.
  EXPECT_GT(image.PixelAt(size.x / 2, size.y - 2).z, 0.85f);  // sky
  const glm::vec3 bad =
      WorldToScreenPoint(scene.camera(), glm::vec2(size), scene.badItemPosition());
  EXPECT_GT(image.PixelAt(static_cast<int>(bad.x), static_cast<int>(bad.y)).x, 0.5f);
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::render
