#pragma once
// A window with a GL context and a renderer, for the tests that draw. They need a display
// (run them under xvfb-run); without one every test skips and says why.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"

namespace engine::render {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetStderrEnabled(false);
    log.AddSink(&sink);
    WindowOptions options;
    options.width = 270;  // half the phone size keeps the software renderer quick
    options.height = 480;
    options.vsync = false;
    options.targetFrameRate = 0;
    options.preferGles = gles_;
    std::string error;
    window = Window::Create(options, error);
    if (window == nullptr)
      GTEST_SKIP() << "no window and GL context here: " << error;
    renderer = Renderer::Create(rendererOptions, log, error);
    ASSERT_NE(renderer, nullptr) << error;
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    log.RemoveSink(&sink);
  }

  glm::ivec2 RenderOnce(const RenderFrame& frame) {
    window->PollEvents(nullptr);
    const glm::ivec2 size = window->drawableSize();
    renderer->Render(frame, size);
    return size;
  }
  // `mesh` drawn with `material`, moved to `at`.
  static DrawItem Item(MeshHandle mesh, const Material& material, const glm::vec3& at) {
    DrawItem item;
    item.mesh = mesh;
    item.material = &material;
    item.world = glm::translate(glm::mat4(1.0f), at);
    return item;
  }

  bool gles_ = false;
  RendererOptions rendererOptions;
  Log log;
  CaptureSink sink;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// Pictures compared pixel by pixel: full resolution, no multisampling, a camera at
// z = -5 looking along +z over a black sky. `blobShadows` is the one quality setting the
// tests choose.
class DirectFrameTest : public GlTest {
 protected:
  explicit DirectFrameTest(bool blobShadows) : blobShadows_(blobShadows) {}
  void SetUp() override {
    QualityLevel direct{"direct", 1.0f, 0, blobShadows_, 10, 1.0f / 60.0f};
    rendererOptions.qualityLevels = {direct};
    GlTest::SetUp();
    if (IsSkipped() || renderer == nullptr)
      return;
    frame.camera.position = {0.0f, 0.0f, -5.0f};
    frame.camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
  }
  // Renders `frame` and reads the picture back.
  void Draw() {
    size = RenderOnce(frame);
    image = renderer->ReadFramebuffer();
  }

  RenderFrame frame;
  glm::ivec2 size{0};
  Image image;

 private:
  bool blobShadows_;
};

}  // namespace engine::render
