#pragma once
// Turns the graphics components into one RenderFrame per frame and hands it to the
// renderer (the Render step of the frame order). Created only when there is a window; in
// headless mode nothing of the GPU is touched.

#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/render/render_frame.h"

namespace engine {

namespace render {
class Renderer;
}
class Camera;

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem(Engine& engine, render::Renderer& renderer);
  ~RenderSystem() override;

  void SetDrawableSize(glm::ivec2 pixels) { drawableSize_ = pixels; }
  [[nodiscard]] glm::ivec2 drawableSize() const { return drawableSize_; }
  // Extra lines drawn this frame (the physics debug view), cleared after each frame.
  [[nodiscard]] std::vector<render::DebugLine>& debugLines() { return debugLines_; }

  void Render(Engine& engine) override;

  // The camera the frame is drawn from: the first active main camera, else the first
  // active camera.
  [[nodiscard]] Camera* MainCamera() const;
  [[nodiscard]] const render::RenderFrame& lastFrame() const { return frame_; }

 private:
  render::MeshHandle MeshFor(class MeshRenderer& renderer);

  Engine& engine_;
  render::Renderer& renderer_;
  glm::ivec2 drawableSize_{540, 960};
  render::RenderFrame frame_;
  std::unordered_map<std::string, render::MeshHandle> meshes_;
  std::vector<render::DebugLine> debugLines_;
};

}  // namespace engine
