#pragma once
// A hidden 540 × 960 game window with the shipped content and the screen fixtures of
// tests/fixtures/screens loaded, the UI and render systems running, and helpers that
// touch named elements, check that texts fit their boxes and write screenshots.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/widget_screens_demo.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/input/input_translator.h"
#include "engine/platform/device_language.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "host/register_all_types.h"

namespace fs_test {

class ScreensWindowTest : public ::testing::Test {
 protected:
  // Opens the window and loads the content (skips the test without a display), then
  // starts `scene` on a device set to `language`. `root` is the scene's canvas object.
  void Start(const std::string& scene, engine::SystemLanguage language) {
    std::string error;
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.targetFrameRate = 0;
    window = engine::Window::Create(options, error);
    if (!window)
      GTEST_SKIP() << "no window here: " << error;
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    renderer = engine::render::Renderer::Create({}, engine.log(), error);
    ASSERT_NE(renderer, nullptr) << error;
    game::RegisterAllTypes(engine, assets);
    engine.registry().Register<WidgetScreensDemo>("WidgetScreensDemo");
    for (const char* folder : {FS_SOURCE_DIR "/content", FS_SOURCE_DIR "/tests/fixtures/screens"}) {
      const auto errors = assets.LoadFolder(folder);
      ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    }
    renderSystem = std::make_unique<engine::RenderSystem>(engine, *renderer);
    engine.AddSystem(&ui);
    engine.AddSystem(renderSystem.get());
    size = window->drawableSize();
    renderSystem->SetDrawableSize(size);
    engine.input().SetScreenSize(size.x, size.y);
    engine.platform().deviceLanguage = static_cast<int>(language);
    const auto* roots = assets.FindScene(scene);
    ASSERT_NE(roots, nullptr) << scene;
    engine.InstantiateRoots(*roots);
    auto* canvas = engine.FindObjectOfType<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    root = &canvas->object();
    Frames(3);
  }
  void TearDown() override {
    if (renderSystem) {
      engine.Shutdown();
      engine.RemoveSystem(renderSystem.get());
      engine.RemoveSystem(&ui);
    }
    engine.log().RemoveSink(&capture);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      window->PollEvents(nullptr);
      engine.RunFrame(1.0 / 60.0);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The object at `path` below the root (the root itself, with a failure, when missing).
  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* o = root->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr ? *o : *root;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  std::string TextOf(const std::string& path) { return Get<engine::ui::Text>(path).text; }

  // The screen pixel at the centre of an element.
  glm::vec2 CentreOf(const std::string& path) {
    glm::vec3 corners[4];
    Get<engine::ui::RectTransform>(path).GetOutputCorners(corners);
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }
  // A finger down on the element's centre for `holdSeconds`, then up.
  void Press(const std::string& path, double holdSeconds) {
    const glm::vec2 at = CentreOf(path);
    engine.input().InjectTouch(engine::TouchPhase::Began, at);
    Frames(1);
    for (int i = 1; i < static_cast<int>(holdSeconds * 60.0); ++i) {
      engine.input().InjectTouch(engine::TouchPhase::Stationary, at);
      Frames(1);
    }
    engine.input().InjectTouch(engine::TouchPhase::Ended, at);
    Frames(1);
    engine.input().InjectTouch(engine::TouchPhase::None, at);
    Frames(1);
  }
  void Tap(const std::string& path) { Press(path, 0.05); }
  // A release of the escape key in the next frame. The key translator knows no window:
  // the screen size it publishes is put back.
  void PressBack() {
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_ESCAPE;
    keys.Feed(up);
    keys.PublishFrame(engine.input());
    engine.input().SetScreenSize(size.x, size.y);
    Frames(1);
    keys.PublishFrame(engine.input());
    engine.input().SetScreenSize(size.x, size.y);
  }

  // Every shown text below the root, laid out as drawn, lies inside its element's
  // rectangle. `context` names the case in failures.
  void ExpectEveryShownTextFits(const std::string& context = "") {
    for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>()) {
      if (text->text.empty())
        continue;
      const auto* rect = text->GetComponent<engine::ui::RectTransform>();
      const engine::ui::UiRect& box = rect->rect();
      const engine::render::TextLayout& layout = text->Layout(renderer->font(), box);
      const std::string what = context + " " + text->object().name() + " \"" + text->text + "\"";
      EXPECT_LE(layout.width(), box.size.x + 0.5f) << what << " is too wide";
      EXPECT_LE(layout.height(), box.size.y + 0.5f) << what << " is too tall";
    }
  }
  [[nodiscard]] int MissingGlyphWarnings() const {
    return capture.CountContaining(engine::LogLevel::Warning, "the font has no glyph");
  }
  // With FS_WIDGET_SCREENSHOTS=DIR set, writes the frame just drawn to DIR/<name>.png.
  void Screenshot(const std::string& name) {
    const char* folder = std::getenv("FS_WIDGET_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0')
      return;
    std::string error;
    EXPECT_TRUE(engine::render::WritePng(renderer->ReadFramebuffer(),
                                         std::string(folder) + "/" + name + ".png", error))
        << error;
  }

  std::unique_ptr<engine::Window> window;
  engine::CaptureSink capture;
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.headless = false;
    return config;
  }()};
  engine::AssetDatabase assets{engine};
  std::unique_ptr<engine::render::Renderer> renderer;
  engine::ui::UISystem ui{engine};
  std::unique_ptr<engine::RenderSystem> renderSystem;
  engine::InputTranslator keys;
  engine::SceneObject* root = nullptr;
  glm::ivec2 size{0};
};

}  // namespace fs_test
