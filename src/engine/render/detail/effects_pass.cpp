// Drawing of everything that is not a mesh item: sky, particles, world text, debug lines.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/detail/renderer_impl.h"

namespace engine::render {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

void Append(std::vector<float>& out, const glm::vec3& v) {
  out.insert(out.end(), {v.x, v.y, v.z});
}
void Append(std::vector<float>& out, const glm::vec2& v) {
  out.insert(out.end(), {v.x, v.y});
}
void Append(std::vector<float>& out, const glm::vec4& v) {
  out.insert(out.end(), {v.x, v.y, v.z, v.w});
}

}  // namespace

// Sets its uniforms after Use because GlProgram::Set writes to the program in use. Recording the
// sky program in boundProgram makes the next ApplyMaterial call switch programs instead of relying
// on stale state.
void Renderer::Impl::DrawSky(const RenderFrame& frame) {
  if (frame.sky == nullptr)
    return;
  const Material& m = *frame.sky;
  if (m.shader() != "Sky") {
    WarnOnce("sky:" + m.shader(), "the sky material '" + m.name() + "' uses shader '" + m.shader() +
                                      "' instead of Sky; no sky is drawn");
    return;
  }
  sky.Use();
  boundProgram = &sky;
  sky.Set("u_inverseViewProjection", camera.inverseViewProjection);
  sky.Set("u_cameraPosition", cameraPosition);
  sky.Set("u_topColor", glm::vec3(m.GetColor("_TopColor")));
  sky.Set("u_horizonColor", glm::vec3(m.GetColor("_HorizonColor")));
  sky.Set("u_bottomColor", glm::vec3(m.GetColor("_BottomColor")));
  const Texture* panorama = m.mainTexture().get();
  // Without a panorama this flag is 0 and the cache's white texture is bound, so the sampler still
  // has a complete texture.
  sky.Set("u_usePanorama", panorama != nullptr ? 1.0f : 0.0f);
  sky.Set("u_panorama", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures->Get(panorama));
  // Behind everything: no depth test or write, so anything drawn later covers it.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Core profile GL draws only with a vertex array object bound, even for a draw that is given no
  // arrays.
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Puts back the state later passes rely on; a depth mask left off would also stop depth clears.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  stats.triangles += 1;
}

// Expands particles into camera-facing quads on the CPU, uploads them together and draws one range
// per run of batches sharing a material. The budget is spent in frame order: with 1000 left,
// batches of 800 and 500 quads draw 800 and then 200.
void Renderer::Impl::DrawParticles(const RenderFrame& frame) {
  int budget = std::max(0, levels[static_cast<std::size_t>(qualityIndex)].particleBudget);
  // Vertex: position 3, uv 2, colour 4; six vertices per quad.
  scratch.clear();
  struct Range {
    const Material* material;
    GLint first;
    GLsizei count;
  };
  std::vector<Range> ranges;
  for (const ParticleBatch& batch : frame.particles) {
    if (batch.material == nullptr || batch.quads.empty() || budget <= 0)
      continue;
    // scratch is a flat float array, so dividing by the 9 floats of a vertex gives the index of
    // this batch's first vertex.
    const auto first = static_cast<GLint>(scratch.size() / 9);
    for (const ParticleQuad& q : batch.quads) {
      if (budget <= 0)
        break;
      --budget;
      const float half = q.size * 0.5f;
      const float c = std::cos(q.rotation * kDegToRad);
      const float s = std::sin(q.rotation * kDegToRad);
      // Turns the camera's axes within the screen plane: at 90 degrees right becomes cameraUp *
      // half and up becomes -cameraRight * half.
      const glm::vec3 right = (cameraRight * c + cameraUp * s) * half;
      const glm::vec3 up = (cameraUp * c - cameraRight * s) * half;
      const glm::vec3 corners[4] = {q.position - right - up, q.position + right - up,
                                    q.position + right + up, q.position - right + up};
      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k : {0, 1, 2, 0, 2, 3}) {
        Append(scratch, corners[k]);
        Append(scratch, uvs[k]);
        Append(scratch, q.color);
      }
      ++stats.particlesDrawn;
    }
    const auto count = static_cast<GLsizei>(scratch.size() / 9) - first;
    // Systems of one material drawn one after the other are one draw, in the same order.
    if (!ranges.empty() && ranges.back().material == batch.material &&
        ranges.back().first + ranges.back().count == first) {
      ranges.back().count += count;
    } else {
      ranges.push_back({batch.material, first, count});
    }
  }
  if (ranges.empty())
    return;
  particle.Use();
  boundProgram = &particle;
  particles.Upload(scratch.data(), scratch.size() * sizeof(float));
  glBindVertexArray(particles.vao);
  glDisable(GL_CULL_FACE);
  // The unit is chosen before textures->Get, which binds to the active unit when it has to upload.
  glActiveTexture(GL_TEXTURE0);
  for (const Range& range : ranges) {
    const Material& m = *range.material;
    // An opaque material is alpha blended here, so no particle writes depth.
    ApplyBlend(m.blend == BlendMode::Opaque ? BlendMode::AlphaBlend : m.blend);
    particle.Set("u_tint", m.GetColor("_TintColor"));
    glBindTexture(GL_TEXTURE_2D, textures->Get(m.mainTexture().get()));
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
    ++stats.drawCalls;
    stats.triangles += range.count / 3;
  }
  ApplyBlend(BlendMode::Opaque);
  glEnable(GL_CULL_FACE);
}

// Lays out each text anew every frame and draws all of them at once, in frame order with no depth
// sorting. One draw is enough because they share the font texture, and what differs between texts,
// colours and edges, is repeated in each vertex.
void Renderer::Impl::DrawText(const RenderFrame& frame) {
  if (frame.texts.empty())
    return;
  // Vertex: position 3, uv 2, colour 4, outline colour 4, edges 2.
  scratch.clear();
  for (const TextItem& item : frame.texts) {
    const TextLayout layout = LayoutText(*font, item.text, item.style);
    const glm::vec2 edges(layout.edge, layout.outlineEdge);
    for (const TextQuad& q : layout.quads) {
      const glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
      const glm::vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
      for (int k : {0, 1, 2, 0, 2, 3}) {
        // The layout is flat, at z = 0 in the text's own space; item.world places it in the scene.
        Append(scratch, glm::vec3(item.world * glm::vec4(corners[k], 0.0f, 1.0f)));
        Append(scratch, uvs[k]);
        Append(scratch, item.color);
        Append(scratch, item.outlineColor);
        Append(scratch, edges);
      }
    }
  }
  // There can be texts whose layouts hold no quads, so the check on frame.texts alone is not
  // enough.
  if (scratch.empty())
    return;
  text.Use();
  boundProgram = &text;
  texts.Upload(scratch.data(), scratch.size() * sizeof(float));
  glBindVertexArray(texts.vao);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  ApplyBlend(BlendMode::AlphaBlend);
  glDisable(GL_CULL_FACE);
  // A vertex is 3 + 2 + 4 + 4 + 2 = 15 floats, so one quad adds 90 floats and 6 vertices.
  const auto vertices = static_cast<GLsizei>(scratch.size() / 15);
  glDrawArrays(GL_TRIANGLES, 0, vertices);
  ApplyBlend(BlendMode::Opaque);
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
  stats.triangles += vertices / 3;
}

// Packs two vertices of 7 floats per line, position then colour, hence a draw count of twice the
// number of lines. The stats gain a draw call but no triangles.
void Renderer::Impl::DrawLines(const RenderFrame& frame) {
  if (frame.lines.empty())
    return;
  scratch.clear();
  for (const DebugLine& l : frame.lines) {
    Append(scratch, l.from);
    Append(scratch, l.color);
    Append(scratch, l.to);
    Append(scratch, l.color);
  }
  line.Use();
  boundProgram = &line;
  lines.Upload(scratch.data(), scratch.size() * sizeof(float));
  glBindVertexArray(lines.vao);
  // Besides blending, this turns depth writes off until the Opaque call below restores them.
  ApplyBlend(BlendMode::AlphaBlend);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(frame.lines.size() * 2));
  ApplyBlend(BlendMode::Opaque);
  ++stats.drawCalls;
}

}  // namespace engine::render
