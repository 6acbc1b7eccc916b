#pragma once
// Turns the graphics components and the UI canvases into one RenderFrame per frame and
// hands it to the renderer (the Render step of the frame order). Created only when there is a
// window; in headless mode nothing of the GPU is touched.

#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/render/render_frame.h"
#include "engine/render_scene/static_batches.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace render {
class FontAtlas;
class Renderer;
}  // namespace render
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
  // The renderer's font, for UI text metrics.
  [[nodiscard]] const render::FontAtlas& font() const;
  // The renderer it draws with (quality levels are applied there).
  [[nodiscard]] render::Renderer& renderer() const { return renderer_; }
  [[nodiscard]] const render::RenderFrame& lastFrame() const { return frame_; }
  [[nodiscard]] StaticBatches& staticBatches() { return batches_; }

 private:
  render::MeshHandle MeshFor(class MeshRenderer& renderer);
  // Lays the canvases out for the drawable and batches them into the frame.
  void CollectUi(bool haveCamera);

  // Turns model views of the UI into pictures of this frame.
  class Pictures final : public ui::ModelPictureSink {
   public:
    explicit Pictures(RenderSystem& owner) : owner_(owner) {}
    int AddPicture(ui::ModelView& view, glm::ivec2 pixels) override;

   private:
    RenderSystem& owner_;
  };

  Engine& engine_;
  render::Renderer& renderer_;
  glm::ivec2 drawableSize_{540, 960};
  render::RenderFrame frame_;
  std::unordered_map<std::string, render::MeshHandle> meshes_;
  // Merged still meshes; they own their GPU meshes, not those of meshes_.
  StaticBatches batches_;
  std::vector<render::DebugLine> debugLines_;
  Pictures pictures_{*this};
};

}  // namespace engine
