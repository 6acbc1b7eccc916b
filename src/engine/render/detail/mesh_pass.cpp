// Drawing of mesh items: culling, instanced opaque groups, blob shadows and sorted
// transparent items.
#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/detail/renderer_impl.h"

namespace engine::render {
namespace {

detail::InstanceData MakeInstance(const glm::mat4& world) {
  detail::InstanceData d;
  for (int c = 0; c < 4; ++c)
    d.model[c] = world[c];
  const glm::mat3 linear(world);
  const float det = glm::determinant(linear);
  const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
  for (int c = 0; c < 3; ++c)
    d.normal[c] = glm::vec4(normal[c], 0.0f);
  return d;
}

}  // namespace

void ApplyBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      return;
    case BlendMode::AlphaBlend:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      return;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      return;
  }
}

const detail::GlProgram& Renderer::Impl::ProgramFor(const Material& material) {
  const ShaderInfo* info = material.shaderInfo();
  if (info == nullptr) {
    WarnOnce("shader:" + material.shader(), "material '" + material.name() +
                                                "' uses the unknown shader '" + material.shader() +
                                                "'; it is drawn magenta");
    return unlit;
  }
  return info->lit ? toon : unlit;
}

void Renderer::Impl::CollectItems(std::span<const DrawItem> items, const FogSettings& fog) {
  const auto start = std::chrono::steady_clock::now();
  opaque.clear();
  transparent.clear();
  shadowOnly.clear();
  const glm::vec3 forward(camera.view[0][2], camera.view[1][2], camera.view[2][2]);
  // Measured along the view direction, which never exceeds the distance the fog uses, so
  // nothing that shows through the fog is ever culled.
  const bool fogCulls = fog.enabled && fog.end > 0.0f;
  for (const DrawItem& item : items) {
    const detail::GpuMesh* mesh = meshes->Find(item.mesh);
    if (mesh == nullptr || item.material == nullptr) {
      WarnOnce(mesh == nullptr ? "item:mesh" : "item:material",
               mesh == nullptr ? "a draw item has an invalid mesh handle; it is skipped"
                               : "a draw item has no material; it is skipped");
      continue;
    }
    VisibleItem visible;
    visible.worldBounds = TransformSphere(mesh->bounds, item.world);
    if (!Intersects(frustum, visible.worldBounds)) {
      ++stats.itemsCulled;
      continue;
    }
    visible.depth = glm::dot(visible.worldBounds.center - cameraPosition, forward);
    if (fogCulls && visible.depth - visible.worldBounds.radius > fog.end) {
      ++stats.itemsCulled;
      continue;
    }
    visible.item = &item;
    visible.mesh = mesh;
    if (item.shadowOnly) {
      if (item.blobShadow)
        shadowOnly.push_back(visible);
      continue;
    }
    visible.program = &ProgramFor(*item.material);
    (item.material->transparent() ? transparent : opaque).push_back(visible);
  }
  stats.itemsDrawn = static_cast<int>(opaque.size() + transparent.size());

  // Grouped for the fewest state changes: program, then material, then mesh; each run of
  // one (mesh, material) becomes one instanced draw.
  std::sort(opaque.begin(), opaque.end(), [](const VisibleItem& a, const VisibleItem& b) {
    if (a.program != b.program)
      return a.program < b.program;
    if (a.item->material != b.item->material)
      return a.item->material < b.item->material;
    return a.mesh < b.mesh;
  });
  // By sorting layer and order, then farthest first, so nearer glass and glows blend over
  // what lies behind them.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const VisibleItem& a, const VisibleItem& b) {
                     if (a.item->sortingLayer != b.item->sortingLayer)
                       return a.item->sortingLayer < b.item->sortingLayer;
                     if (a.item->sortingOrder != b.item->sortingOrder)
                       return a.item->sortingOrder < b.item->sortingOrder;
                     return a.depth > b.depth;
                   });

  instances.clear();
  instances.reserve(opaque.size() + transparent.size());
  for (const VisibleItem& v : opaque)
    instances.push_back(MakeInstance(v.item->world));
  for (const VisibleItem& v : transparent)
    instances.push_back(MakeInstance(v.item->world));
  stats.cullSortMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(instances.size() * sizeof(detail::InstanceData)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void Renderer::Impl::ApplyMaterial(const detail::GlProgram& program, const Material& material) {
  if (&program != boundProgram) {
    program.Use();
    boundProgram = &program;
    boundMaterial = nullptr;
  }
  if (&material == boundMaterial)
    return;
  boundMaterial = &material;

  const bool known = material.shaderInfo() != nullptr;
  program.Set("u_color", known ? material.GetColor("_Color") : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
  program.Set("u_uvTransform", glm::vec4(material.mainTextureScale, material.mainTextureOffset));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures->Get(known ? material.mainTexture().get() : nullptr));
  if (&program == &toon) {
    const bool emission = material.IsKeywordEnabled("_EMISSION");
    program.Set("u_emission",
                emission ? glm::vec3(material.GetColor("_EmissionColor")) : glm::vec3(0.0f));
    program.Set("u_colorAdd", material.GetColor("_ColorAdd"));
    program.Set("u_rimStrength", material.GetFloat("_RimStrength"));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures->Get(material.GetTexture("_EmissionMap").get()));
    glActiveTexture(GL_TEXTURE0);
  } else {
    program.Set("u_tint", known ? material.GetColor("_TintColor") : glm::vec4(1.0f));
  }

  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  ApplyBlend(material.blend);
}

void Renderer::Impl::DrawOpaque() {
  std::size_t i = 0;
  while (i < opaque.size()) {
    const VisibleItem& first = opaque[i];
    std::size_t end = i + 1;
    while (end < opaque.size() && opaque[end].mesh == first.mesh &&
           opaque[end].item->material == first.item->material) {
      ++end;
    }
    ApplyMaterial(*first.program, *first.item->material);
    meshes->BindInstances(*first.mesh, i);
    const auto count = static_cast<GLsizei>(end - i);
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(first.mesh->indexCount / 3) * count;
    i = end;
  }
}

void Renderer::Impl::DrawTransparent() {
  // Back to front; neighbours in that order with the same mesh and material go in one
  // instanced draw, whose instances the GPU blends in order, as separate draws would.
  std::size_t k = 0;
  while (k < transparent.size()) {
    const VisibleItem& v = transparent[k];
    std::size_t end = k + 1;
    while (end < transparent.size() && transparent[end].mesh == v.mesh &&
           transparent[end].item->material == v.item->material) {
      ++end;
    }
    ApplyMaterial(*v.program, *v.item->material);
    meshes->BindInstances(*v.mesh, opaque.size() + k);
    const auto count = static_cast<GLsizei>(end - k);
    glDrawElementsInstanced(GL_TRIANGLES, v.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(v.mesh->indexCount / 3) * count;
    k = end;
  }
  ApplyBlend(BlendMode::Opaque);
  glEnable(GL_CULL_FACE);
  boundMaterial = nullptr;
}

void Renderer::Impl::DrawBlobShadows(const RenderFrame& frame) {
  const BlobShadowSettings& settings = frame.shadows;
  scratch.clear();
  for (const auto* list : {&opaque, &transparent, &shadowOnly}) {
    for (const VisibleItem& v : *list) {
      if (!v.item->blobShadow)
        continue;
      const float radius =
          v.item->shadowRadius > 0.0f ? v.item->shadowRadius : v.worldBounds.radius * 0.85f;
      // Fades and stays small as the item rises: none once its bottom is 4 radii up.
      const float lift =
          std::max(v.worldBounds.center.y - v.worldBounds.radius - settings.groundHeight, 0.0f);
      const float fade = 1.0f - std::clamp(lift / std::max(radius * 4.0f, 1e-3f), 0.0f, 1.0f);
      if (fade <= 0.0f || radius <= 0.0f)
        continue;
      scratch.insert(scratch.end(),
                     {v.worldBounds.center.x, settings.groundHeight, v.worldBounds.center.z,
                      radius * (0.7f + 0.3f * fade), settings.opacity * fade});
    }
  }
  if (scratch.empty())
    return;
  blob.Use();
  boundProgram = &blob;
  blob.Set("u_shadowColor", settings.color);
  blobs.Upload(scratch.data(), scratch.size() * sizeof(float));
  glBindVertexArray(blobs.vao);
  ApplyBlend(BlendMode::AlphaBlend);
  glDisable(GL_CULL_FACE);
  // Pull the discs toward the camera so they win against the ground they lie on.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  const auto count = static_cast<GLsizei>(scratch.size() / 5);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  glDisable(GL_POLYGON_OFFSET_FILL);
  ApplyBlend(BlendMode::Opaque);
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
  stats.triangles += 2LL * count;
}

}  // namespace engine::render
