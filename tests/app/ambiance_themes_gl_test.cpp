// One shipped section drawn in a real window in every shipped theme: the sky at the top of
// the screen is the theme's own panorama, and the track at the bottom takes the theme's
// ground colour (recoloured through the shared material, no renderer touched).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/content/asset_database.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/window/window.h"
#include "game/ambiance/ambiance_controller.h"
#include "host/register_all_types.h"

namespace {

using game::Ambiance::AmbianceController;
using game::Ambiance::AmbianceDef;

// The panorama's colour in direction `d` (x round the horizon from +z toward +x, y from
// straight down to straight up).
glm::vec4 PanoramaAt(const engine::render::Texture& pano, glm::vec3 d) {
  d = glm::normalize(d);
  float u = std::atan2(d.x, d.z) / (2.0f * std::numbers::pi_v<float>);
  if (u < 0.0f)
    u += 1.0f;
  const float v = std::asin(d.y) / std::numbers::pi_v<float> + 0.5f;
  return pano.PixelAt(static_cast<int>(u * static_cast<float>(pano.width() - 1) + 0.5f),
                      static_cast<int>(v * static_cast<float>(pano.height() - 1) + 0.5f));
}

float Distance(const glm::vec4& a, const glm::vec4& b) {
  return glm::length(glm::vec3(a) - glm::vec3(b));
}

// How alike two colours' hues are, whatever their brightness (1: the same).
float Likeness(const glm::vec4& a, const glm::vec4& b) {
  return glm::dot(glm::normalize(glm::vec3(a)), glm::normalize(glm::vec3(b)));
}

TEST(AmbianceThemes, EachThemesSkyAndGroundReachTheScreen) {
  std::string error;
  engine::WindowOptions windowOptions;
  windowOptions.hidden = true;
  auto window = engine::Window::Create(windowOptions, error);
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
  renderSystem.SetDrawableSize(size);
  engine.input().SetScreenSize(size.x, size.y);

  auto* settings = engine.CreateObject("Environment")->AddComponent<engine::RenderSettings>();
  ASSERT_TRUE(settings->sky.Assign(assets.FindEntry("materials/sky")));
  engine::SceneObject* sun = engine.CreateObject("Sun");
  sun->transform().SetRotation(engine::math::EulerToQuat({50, -30, 0}));
  // A soft sun, so that no theme's ground is lit to plain white.
  sun->AddComponent<engine::Light>()->intensity = 0.45f;
  engine::SceneObject* ambiance = engine.CreateObject("Ambiance");
  ambiance->SetActive(false);
  auto* controller = ambiance->AddComponent<AmbianceController>();
  ASSERT_TRUE(controller->ambiancesDef.Assign(assets.FindEntry("ambiance/ambiances")));
  ASSERT_TRUE(controller->skyMatRef.Assign(assets.FindEntry("materials/sky")));
  ambiance->SetActive(true);
  engine::SceneObject* cameraObject = engine.CreateObject("Camera");
  cameraObject->transform().SetPosition({0, 4.5f, -1});
  cameraObject->transform().SetRotation(engine::math::LookRotation(glm::vec3(0, -0.35f, 1)));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  const engine::SceneObject* section = assets.FindTemplate("sections/straight_easy_01");
  ASSERT_NE(section, nullptr);
  engine.Instantiate(*section, nullptr, true);
  engine.RunFrame(1.0 / 60.0);

  std::vector<engine::AssetRef<AmbianceDef>> themes = controller->ambiancesDef->ambiances;
  themes.push_back(controller->ambiancesDef->ambianceBonusLevelDef);
  const glm::vec2 skyPixel(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) - 6.0f);
  // Bare track between the lanes, before the first row of items.
  const glm::vec3 groundPoint = camera->WorldToScreenPoint({-1.0f, 0.0f, 1.5f});
  ASSERT_GT(groundPoint.z, 0.0f);
  const glm::ivec2 groundPixel(static_cast<int>(groundPoint.x), static_cast<int>(groundPoint.y));
  std::vector<glm::vec4> grounds;
  for (const auto& theme : themes) {
    controller->TryAmbiance(theme, false);
    engine.RunFrame(1.0 / 60.0);
    const engine::render::Image frame = renderer->ReadFramebuffer();
    const std::string name = theme.entry()->name;
    ASSERT_TRUE(theme->skyPano) << name;
    const engine::render::Ray ray = camera->ScreenPointToRay(skyPixel);
    const glm::vec4 wanted = PanoramaAt(*theme->skyPano.texture, ray.direction);
    const glm::vec4 sky = frame.PixelAt(static_cast<int>(skyPixel.x), static_cast<int>(skyPixel.y));
    EXPECT_LT(Distance(sky, wanted), 0.08f) << name << ": the top of the screen shows its sky";
    grounds.push_back(frame.PixelAt(groundPixel.x, groundPixel.y));
  }
  engine.Shutdown();
  engine.RemoveSystem(&renderSystem);

  // The ground under the camera is the theme's ground, lit: of all the themes' ground
  // colours, its own is the likest in hue, and no two themes draw the same ground.
  for (std::size_t i = 0; i < themes.size(); ++i) {
    const std::string name = themes[i].entry()->name;
    const glm::vec4 own = themes[i]->GetSpecialColor("ground")->color;
    for (std::size_t j = 0; j < themes.size(); ++j) {
      if (j == i)
        continue;
      const glm::vec4 other = themes[j]->GetSpecialColor("ground")->color;
      if (Likeness(own, other) < 0.995f) {
        EXPECT_GT(Likeness(grounds[i], own), Likeness(grounds[i], other))
            << name << " against " << themes[j].entry()->name;
      }
      EXPECT_GT(Distance(grounds[i], grounds[j]), 0.04f)
          << name << " and " << themes[j].entry()->name << " draw the same ground";
    }
  }
}

}  // namespace
