/*
 * Appends transformed vertices and indices to a shared mesh and groups the triangles into draws.
 * BeginElement sets the matrix and clip, UseTexture follows it for sprites, then vertices are
 * added and joined by Triangle, which asks CurrentDraw whether the last draw can be extended.
 */
#include "engine/ui/ui_mesh_writer.h"

namespace engine::ui {

void UiMeshWriter::BeginElement(const glm::mat4& matrix, bool clipped, const glm::ivec4& clipRect) {
  matrix_ = matrix;
  clipped_ = clipped;
  // Zeroed when unclipped, so that unclipped elements compare equal in CurrentDraw whatever
  // rectangle was passed.
  clipRect_ = clipped ? clipRect : glm::ivec4(0);
  wantsTexture_ = false;
}

void UiMeshWriter::UseTexture(const render::Texture* texture, int modelView) {
  wantsTexture_ = true;
  texture_ = texture;
  modelView_ = modelView;
}

std::uint32_t UiMeshWriter::Vertex(const glm::vec2& local, const glm::vec2& uv,
                                   const glm::vec4& color, render::UiVertexMode mode,
                                   const glm::vec4& params, const glm::vec4& params2) {
  render::UiVertex v;
  const glm::vec4 p = matrix_ * glm::vec4(local, 0.0f, 1.0f);
  v.position = glm::vec3(p);
  v.uv = uv;
  v.color = color;
  v.params = params;
  v.params2 = params2;
  v.mode = static_cast<float>(mode);
  mesh_.vertices.push_back(v);
  return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

render::UiDraw& UiMeshWriter::CurrentDraw() {
  auto& draws = mesh_.draws;
  if (!draws.empty()) {
    render::UiDraw& last = draws.back();
    const bool sameClip = last.clipped == clipped_ && last.clipRect == clipRect_;
    // A draw whose texture is still open takes the first sprite's texture. Text, sprite A, text
    // under one clip share a draw; a sprite B after them starts a second.
    const bool textureFits = !wantsTexture_ || !drawTextureChosen_ ||
                             (last.texture == texture_ && last.modelView == modelView_);
    if (sameClip && textureFits) {
      if (wantsTexture_ && !drawTextureChosen_) {
        last.texture = texture_;
        last.modelView = modelView_;
        drawTextureChosen_ = true;
      }
      return last;
    }
  }
  render::UiDraw draw;
  draw.firstIndex = static_cast<std::uint32_t>(mesh_.indices.size());
  draw.clipped = clipped_;
  draw.clipRect = clipRect_;
  if (wantsTexture_) {
    draw.texture = texture_;
    draw.modelView = modelView_;
  }
  drawTextureChosen_ = wantsTexture_;
  draws.push_back(draw);
  return draws.back();
}

void UiMeshWriter::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Must come before the insert: a new draw takes its firstIndex from the current index count.
  render::UiDraw& draw = CurrentDraw();
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  draw.indexCount += 3;
}

}  // namespace engine::ui
