// Drawing of batched UI geometry (world-space and screen canvases).
#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/render/detail/renderer_impl.h"

namespace engine::render {

// Target i belongs to uiModels[i], and DrawUi looks pictures up by that same index through
// draw.modelView, so this must run before the UI that shows them. The camera, the frustum and the
// viewport keep the values of the last view drawn here.
void Renderer::Impl::DrawModelViews(const RenderFrame& frame) {
  while (modelTargets.size() < frame.uiModels.size())
    modelTargets.push_back(std::make_unique<detail::TextureTarget>());
  // Pictures nobody asks for any more give their memory back.
  modelTargets.resize(frame.uiModels.size());
  // New places start with key 0, which never counts as a kept picture.
  modelKeys.resize(frame.uiModels.size(), 0);
  for (std::size_t i = 0; i < frame.uiModels.size(); ++i) {
    const UiModelView& view = frame.uiModels[i];
    // Keeps both sides within 1..2048: a request for 0 x 3000 becomes 1 x 2048.
    const glm::ivec2 size = glm::clamp(view.size, glm::ivec2(1), glm::ivec2(2048));
    detail::TextureTarget& picture = *modelTargets[i];
    // A still picture already drawn at this place under its key is kept as it is.
    if (view.stillKey != 0 && modelKeys[i] == view.stillKey && picture.ready() &&
        picture.size() == size)
      continue;
    // The key is cleared before the work and set again only after drawing, so a place whose target
    // failed never passes for a finished picture.
    modelKeys[i] = 0;
    if (!picture.Ensure(size)) {
      WarnOnce("ui-model:" + std::to_string(size.x) + "x" + std::to_string(size.y),
               "the GPU refuses a " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " picture for a model in the UI; it shows white");
      continue;
    }
    picture.BindForDrawing();
    glViewport(0, 0, size.x, size.y);
    BeginScenePass(view.camera.clearColor);
    camera = ComputeCameraMatrices(view.camera, glm::vec2(size));
    cameraPosition = view.camera.position;
    frustum = ExtractFrustum(camera.viewProjection);
    SetFrameUniforms(frame, false);
    CollectItems(view.items, FogSettings{});  // a model in the UI stands in no fog
    DrawOpaque();
    DrawTransparent();
    modelKeys[i] = view.stillKey;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::DrawUi(const UiMesh& mesh, const glm::mat4& matrix, bool world) {
  if (mesh.empty() || mesh.vertices.empty() || mesh.indices.empty())
    return;
  ui.Use();
  boundProgram = &ui;
  boundMaterial = nullptr;
  ui.Set("u_uiMatrix", matrix);
  uiVertices.Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(UiVertex));
  glBindVertexArray(uiVertices.vao);
  // The element buffer binding is stored in the bound vertex array, so this has to follow
  // glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STREAM_DRAW);
  ApplyBlend(BlendMode::AlphaBlend);
  glDisable(GL_CULL_FACE);
  if (!world)
    glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  // Unit 0 stays active, so the binds in the loop change the draw's own texture and leave the font
  // on unit 1.
  glActiveTexture(GL_TEXTURE0);
  const auto indexCount = static_cast<std::uint32_t>(mesh.indices.size());
  for (const UiDraw& draw : mesh.draws) {
    // Subtracting instead of adding avoids wrap-around: with 12 indices, a draw of 9 from index 6
    // fails because 9 > 12 - 6.
    if (draw.indexCount == 0 || draw.firstIndex >= indexCount ||
        draw.indexCount > indexCount - draw.firstIndex) {
      WarnOnce("ui-range", "a UI draw names indices outside its mesh; it is skipped");
      continue;
    }
    GLuint texture = textures->Get(draw.texture);
    // A model view replaces the draw's own texture; white stands in when its target does not exist
    // or is not ready.
    if (draw.modelView >= 0) {
      const auto index = static_cast<std::size_t>(draw.modelView);
      texture = index < modelTargets.size() && modelTargets[index]->ready()
                    ? modelTargets[index]->texture()
                    : textures->white();
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // Scissor boxes are in window pixels, so they apply to screen canvases only. GL rejects
    // negative sizes and would keep the previous box, hence the clamp to 0.
    if (draw.clipped && !world) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(draw.clipRect.x, draw.clipRect.y, std::max(draw.clipRect.z, 0),
                std::max(draw.clipRect.w, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(draw.firstIndex * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    ++stats.uiDrawCalls;
    stats.triangles += draw.indexCount / 3;
  }
  // Undoes the state set above, whichever branch the last draw took.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  ApplyBlend(BlendMode::Opaque);
  glBindVertexArray(0);
}

}  // namespace engine::render
