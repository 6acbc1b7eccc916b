// The phones' API: every shader must build as GLSL ES 3.00, in an OpenGL ES 3.0 context
// (tests/app/renderer_demo_gl_test.cpp draws a whole scene with it).
#include <gtest/gtest.h>

#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/shader_sources.h"
#include "engine/render_gl/gl_fixture.h"

namespace engine::render {
namespace {

class GlesTest : public GlTest {
 protected:
  void SetUp() override {
    gles_ = true;
    GlTest::SetUp();
  }
};

TEST_F(GlesTest, EveryProgramBuildsAsGlslEs300) {
  ASSERT_TRUE(renderer->isGles()) << "asked for OpenGL ES, got desktop GL";
  for (const detail::ProgramSource* source : detail::AllPrograms()) {
    detail::GlProgram program;
    std::string error;
    EXPECT_TRUE(program.Build(*source, /*gles=*/true, error)) << error;
  }
}

}  // namespace
}  // namespace engine::render
