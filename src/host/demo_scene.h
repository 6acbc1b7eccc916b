#pragma once
// A small runner scene built only from procedural meshes, to look at the renderer: a
// stretch of track with ground and side walls, coins, a red bad item, a green gate with
// "x2" above it, a sparkle burst, sky gradient and fog, seen from behind and above the
// runner. It is made of the renderer's own pieces, with no scene objects or content: the
// GL tests and the render benchmark draw it (the game's `--scene demo` is the content
// scene scenes/demo instead).

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/fwd.h"
#include "engine/render/font_atlas.h"
#include "engine/render/material.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/render_frame.h"

namespace engine::render {
class Renderer;
}  // namespace engine::render

namespace game {

struct DemoOptions {
  int width = 540;  // window points
  int height = 960;
  // Frames to render before returning; 0 runs until the window is closed.
  int frames = 0;
  // Written after the last frame when not empty (PNG).
  std::string screenshotPath;
  // Quality level index; -1 keeps the renderer's default (the highest).
  int quality = -1;
  bool vsync = true;
  bool hidden = false;
  std::string fontPath = engine::render::kDefaultFontPath;
  // Not owned; null logs to a log of the demo's own.
  engine::Log* log = nullptr;
};

// Opens the window, draws the scene and returns 0, or returns 1 after logging what failed
// (no display, no GL context, missing font, unwritable screenshot).
int RunRendererDemo(const DemoOptions& options);

// The scene's content and per-frame animation, usable with any renderer (tests, benches).
class DemoScene {
 public:
  explicit DemoScene(engine::render::Renderer& renderer);
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  // Fills `frame` for `time` seconds into the demo, after simulating `deltaTime`.
  void Update(float time, float deltaTime, engine::render::RenderFrame& frame);

  // Where known things are, for checks of what the camera shows.
  [[nodiscard]] const engine::render::CameraData& camera() const { return camera_; }
  [[nodiscard]] glm::vec3 badItemPosition() const { return badItemPosition_; }
  [[nodiscard]] glm::vec4 badItemColor() const { return badItem_->color(); }
  [[nodiscard]] glm::vec3 runnerPosition() const { return runnerPosition_; }
  [[nodiscard]] float groundHeight() const { return 0.0f; }

 private:
  struct Prop {
    engine::render::MeshHandle mesh;
    const engine::render::Material* material;
    glm::mat4 world;
    bool shadow;
    float spin;       // degrees per second about the world's y at the prop's place
    glm::mat4 local;  // applied before the spin
  };
  void Add(engine::render::MeshHandle mesh,
           const std::shared_ptr<engine::render::Material>& material, const glm::mat4& world,
           bool shadow = false, float spin = 0.0f, const glm::mat4& local = glm::mat4(1.0f));

  engine::render::Renderer& renderer_;
  std::vector<engine::render::MeshHandle> meshes_;
  std::vector<std::shared_ptr<engine::render::Material>> materials_;
  std::vector<Prop> props_;
  std::shared_ptr<engine::render::Material> sky_;
  std::shared_ptr<engine::render::Material> sparkle_;
  std::shared_ptr<engine::render::Material> badItem_;
  std::vector<glm::vec3> coinPositions_;
  std::unique_ptr<engine::render::ParticleSimulation> sparkles_;
  glm::vec3 sparklePosition_{0.0f};
  glm::vec3 badItemPosition_{0.0f};
  glm::vec3 runnerPosition_{0.0f};
  glm::vec3 gatePosition_{0.0f};
  engine::render::CameraData camera_;
};

}  // namespace game
