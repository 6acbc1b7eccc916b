#pragma once
// A window with a GL context and a renderer, for the tests that draw. They need a display
// (run them under xvfb-run); without one every test skips and says why.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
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

  bool gles_ = false;
  RendererOptions rendererOptions;
  Log log;
  CaptureSink sink;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::render
