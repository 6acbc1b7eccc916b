// The demo scene from the shipped content, drawn in a real window: sky, ground and the
// runner land where the camera puts them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/render_system.h"
#include "engine/window/window.h"
#include "host/register_all_types.h"

namespace {

TEST(DemoScene, RendersSkyGroundAndRunnerWhereTheCameraPutsThem) {
  std::string error;
  engine::WindowOptions windowOptions;
  windowOptions.hidden = true;
  auto window = engine::Window::Create(windowOptions, error);
  // A machine that cannot open a window skips the test instead of failing it.
  if (!window)
    GTEST_SKIP() << "no window here: " << error;
  engine::EngineConfig config;
  config.headless = false;
  engine::Engine engine(config);
  engine.log().SetStderrEnabled(false);
  auto renderer = engine::render::Renderer::Create({}, engine.log(), error);
  ASSERT_NE(renderer, nullptr) << error;
  engine::AssetDatabase assets(engine);
  game::RegisterAllTypes(engine, assets);
  ASSERT_TRUE(assets.LoadFolder(FS_SOURCE_DIR "/content").empty());
  engine::RenderSystem renderSystem(engine, *renderer);
  engine.AddSystem(&renderSystem);
  const glm::ivec2 size = window->drawableSize();
  // The render system and the input get the same drawable size, in pixels, that the checks below
  // use to pick their points.
  renderSystem.SetDrawableSize(size);
  engine.input().SetScreenSize(size.x, size.y);
  engine.InstantiateRoots(*assets.FindScene("scenes/demo"));
  for (int i = 0; i < 3; ++i)
    engine.RunFrame(1.0 / 60.0);
  const engine::render::Image frame = renderer->ReadFramebuffer();
  auto* camera = renderSystem.MainCamera();
  ASSERT_NE(camera, nullptr);
  // The projection is taken while the scene still exists; after the shutdown only the copied frame
  // and point are used.
  const glm::vec3 at = camera->WorldToScreenPoint({0, 0.9f, 1});
  engine.Shutdown();
  // The engine was given a pointer to a local that is destroyed before the engine is, so it must
  // be taken out first.
  engine.RemoveSystem(&renderSystem);

  ASSERT_EQ(frame.width, size.x);
  // Rows count from the bottom: in a window 960 pixels high this reads row 955, and the ground
  // check below reads row 48.
  const glm::vec4 sky = frame.PixelAt(size.x / 2, size.y - 5);
  EXPECT_GT(sky.z, sky.x) << "the top of the screen is sky blue";
  EXPECT_GT(sky.z, 0.7f);
  const glm::vec4 ground = frame.PixelAt(size.x / 2, size.y / 20);
  EXPECT_GT(ground.x, ground.z) << "the bottom centre is the sandy track";

  // The runner (orange) is where the main camera projects its position.
  ASSERT_GT(at.z, 0);
  // The depth check comes first because a point behind the camera has no meaningful pixel.
  const glm::vec4 runner = frame.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_GT(runner.x, 0.8f);
  // Red well above blue tells orange from white or a pale sky, which could pass the first check
  // alone.
  EXPECT_GT(runner.x, runner.z + 0.3f);
  EXPECT_NE(frame.PixelAt(0, 0), frame.PixelAt(size.x / 2, size.y / 2));
}

}  // namespace
