#pragma once
// Writes UI triangles into a batched mesh. Graphics add vertices in their element's own
// space; the writer moves them into the canvas's output space (screen pixels or world
// units) and starts a new draw only where the sprite texture or the clip rectangle
// changes, so a canvas costs a few draw calls whatever its element count.

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_frame.h"

namespace engine::ui {

class UiMeshWriter {
 public:
  // The screen canvases share one mesh, each with a writer of its own: a draw an earlier
  // writer left open keeps the texture it has (a model view's picture must not turn into
  // the sprite atlas because the next canvas starts with an image).
  explicit UiMeshWriter(render::UiMesh& mesh)
      : mesh_(mesh), drawTextureChosen_(!mesh.draws.empty()) {}

  // Placement of the element whose vertices follow, and the clip around it (screen
  // pixels; `clipped` false clips nothing). Also forgets the texture of the previous
  // element.
  void BeginElement(const glm::mat4& matrix, bool clipped, const glm::ivec4& clipRect);
  // Sprite vertices from here on sample `texture` (null: white), or the picture of model
  // view `modelView` when that is ≥ 0. Text and shapes need no texture and join any draw.
  void UseTexture(const render::Texture* texture, int modelView = -1);

  // A vertex at `local` (element space); returns its index for Triangle.
  std::uint32_t Vertex(const glm::vec2& local, const glm::vec2& uv, const glm::vec4& color,
                       render::UiVertexMode mode, const glm::vec4& params = glm::vec4(0.0f),
                       const glm::vec4& params2 = glm::vec4(0.0f));
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles over four vertices in order around the quad.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  [[nodiscard]] const render::UiMesh& mesh() const { return mesh_; }

 private:
  // The draw the next triangle goes into, started afresh when the state differs.
  render::UiDraw& CurrentDraw();

  render::UiMesh& mesh_;
  glm::mat4 matrix_{1.0f};
  bool clipped_ = false;
  glm::ivec4 clipRect_{0};
  bool wantsTexture_ = false;
  const render::Texture* texture_ = nullptr;
  int modelView_ = -1;
  // Whether the last draw's texture was chosen by a sprite (text and shapes leave it
  // open).
  bool drawTextureChosen_ = false;
};

}  // namespace engine::ui
