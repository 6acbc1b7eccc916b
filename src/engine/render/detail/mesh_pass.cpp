// Drawing of mesh items: culling, instanced opaque groups, blob shadows and sorted
// transparent items.
#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/detail/renderer_impl.h"

namespace engine::render {
namespace {

// Packs an item for the instance buffer. A baked colour leaves the instance colour white, so the
// material's colour is not given a second time.
detail::InstanceData MakeInstance(const DrawItem& item) {
  const glm::mat4& world = item.world;
  detail::InstanceData d;
  d.color = item.colorBaked ? glm::vec4(1.0f) : DrawColorOf(*item.material);
  for (int c = 0; c < 4; ++c)
    d.model[c] = world[c];
  const glm::mat3 linear(world);
  const float det = glm::determinant(linear);
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
  // multiplies a normal's x by 0.5. A nearly flat or tiny matrix has no usable inverse, so the
  // linear part itself is used.
  const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
  for (int c = 0; c < 3; ++c)
    d.normal[c] = glm::vec4(normal[c], 0.0f);
  return d;
}

// A rectangle on screen (normalised device coordinates) holding the mesh drawn at `world`:
// that of the corners of its box, or the whole screen when part of it reaches the camera's
// plane.
glm::vec4 ScreenRect(const glm::mat4& viewProjection, const detail::GpuMesh& mesh,
                     const glm::mat4& world) {
  constexpr float kEverywhere = 1e30f;
  const glm::mat4 toClip = viewProjection * world;
  // Starts inside out, minimum above maximum, so the first corner sets all four sides.
  glm::vec4 rect(kEverywhere, kEverywhere, -kEverywhere, -kEverywhere);
  // The three bits of the corner number choose min or max on each axis: 5 is max x, min y, max z.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 at((corner & 1) != 0 ? mesh.boxMax.x : mesh.boxMin.x,
                       (corner & 2) != 0 ? mesh.boxMax.y : mesh.boxMin.y,
                       (corner & 4) != 0 ? mesh.boxMax.z : mesh.boxMin.z);
    const glm::vec4 clip = toClip * glm::vec4(at, 1.0f);
    // Dividing by a w near or below zero would give a meaningless position. Written as a negated
    // test so that NaN also ends up as the whole screen, which only makes GroupTransparent more
    // careful.
    if (!(clip.w > 1e-4f))
      return {-kEverywhere, -kEverywhere, kEverywhere, kEverywhere};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    rect = glm::vec4(glm::min(glm::vec2(rect), ndc), glm::max(glm::vec2(rect.z, rect.w), ndc));
  }
  return rect;
}

// Rectangles hold min in xy and max in zw. Touching edges count as overlap: x from 0 to 0.5 meets
// x from 0.5 to 1.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
  return !(a.z < b.x || b.z < a.x || a.w < b.y || b.w < a.y);
}

}  // namespace

// Sets blending and depth writes together. Blended surfaces write no depth, so they do not hide
// what is drawn after them. Passes end with Opaque to leave depth writes on.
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

// Returns a reference to one of the renderer's own programs, so its address can serve as a sort
// key and be compared with boundProgram.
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

// Fills the lists and the instance buffer that the draw methods read, so it has to run before
// them. The lists keep pointers to the items and the stored meshes, both of which must stay in
// place until drawing is done.
void Renderer::Impl::CollectItems(std::span<const DrawItem> items, const FogSettings& fog) {
  const auto start = std::chrono::steady_clock::now();
  opaque.clear();
  transparent.clear();
  shadowOnly.clear();
  // The third row of the view matrix is the view's z axis in world space; depths here grow along
  // it.
  const glm::vec3 forward(camera.view[0][2], camera.view[1][2], camera.view[2][2]);
  // Measured along the view direction, which never exceeds the distance the fog uses, so
  // nothing that shows through the fog is ever culled.
  const bool fogCulls = fog.enabled && fog.end > 0.0f;
  viewForward = forward;
  // DrawRanges reads 0 as no fog culling.
  cullDepth = fogCulls ? fog.end : 0.0f;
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
    // Tests the sphere's nearest depth: with fog ending at 100, a sphere at depth 110 is culled
    // with radius 5 (105) but kept with radius 15 (95).
    if (fogCulls && visible.depth - visible.worldBounds.radius > fog.end) {
      ++stats.itemsCulled;
      continue;
    }
    visible.item = &item;
    visible.mesh = mesh;
    // Such items go only to DrawBlobShadows, so they need no program or look and do not count in
    // itemsDrawn.
    if (item.shadowOnly) {
      if (item.blobShadow)
        shadowOnly.push_back(visible);
      continue;
    }
    visible.program = &ProgramFor(*item.material);
    visible.look = looks.IdOf(*item.material);
    if (item.material->transparent()) {
      // Only GroupTransparent reads the rectangle, so opaque items do without it.
      visible.screen = ScreenRect(camera.viewProjection, *mesh, item.world);
      transparent.push_back(visible);
    } else {
      opaque.push_back(visible);
    }
  }
  stats.itemsDrawn = static_cast<int>(opaque.size() + transparent.size());

  // Grouped for the fewest state changes: program, then look, then mesh; each run of one
  // (mesh, look) becomes one instanced draw, its materials' colours given per instance.
  std::sort(opaque.begin(), opaque.end(), [](const VisibleItem& a, const VisibleItem& b) {
    if (a.program != b.program)
      return a.program < b.program;
    if (a.look != b.look)
      return a.look < b.look;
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
  // Has to follow the sort, whose order it preserves wherever items overlap, and precede the
  // instance list, since an item's place in its list is how the draws find its instance.
  GroupTransparent();

  // Opaque items come first, then transparent ones: opaque item i is instance i, and transparent
  // item k is instance opaque.size() + k.
  instances.clear();
  instances.reserve(opaque.size() + transparent.size());
  for (const VisibleItem& v : opaque)
    instances.push_back(MakeInstance(*v.item));
  for (const VisibleItem& v : transparent)
    instances.push_back(MakeInstance(*v.item));
  stats.cullSortMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Gives the same buffer object new storage each frame, so the meshes' vertex arrays can go on
  // referring to it.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(instances.size() * sizeof(detail::InstanceData)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

// Pulls later items with the lead's mesh and look up behind it, so that DrawTransparent can merge
// them. An item may only jump over items it does not overlap on screen, as their blending order
// cannot matter. For A1, B, A2 the result is A1, A2, B if A2 and B are apart; otherwise the order
// stays.
void Renderer::Impl::GroupTransparent() {
  // How far ahead a group looks for members; bounds the work at n * kReach.
  constexpr std::size_t kReach = 64;
  const std::size_t n = transparent.size();
  regrouped.clear();
  taken.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (taken[i] != 0)
      continue;
    const VisibleItem& lead = transparent[i];
    regrouped.push_back(lead);
    // Holds the indices of items left behind since this lead. Only these would now be drawn after
    // a joining item instead of before it, so only these are tested.
    passed.clear();
    for (std::size_t j = i + 1; j < n && j <= i + kReach; ++j) {
      if (taken[j] != 0)
        continue;
      const VisibleItem& candidate = transparent[j];
      const bool joins = candidate.mesh == lead.mesh && candidate.look == lead.look &&
                         std::none_of(passed.begin(), passed.end(), [&](std::size_t k) {
                           return Overlap(transparent[k].screen, candidate.screen);
                         });
      if (joins) {
        taken[j] = 1;
        regrouped.push_back(candidate);
      } else {
        passed.push_back(j);
      }
    }
  }
  // The lead and candidate references point into transparent, so it is replaced only once the loop
  // is over. Swapping also keeps both allocations for the next frame.
  transparent.swap(regrouped);
}

// Sets only what differs from the last call, tracked by boundProgram and boundMaterial. Code that
// changes the program, blending or culling elsewhere must update or clear these, or a needed
// change is skipped.
void Renderer::Impl::ApplyMaterial(const detail::GlProgram& program, const Material& material) {
  if (&program != boundProgram) {
    program.Use();
    boundProgram = &program;
    // Uniform values belong to a program, so after a switch even the same material must be set
    // again.
    boundMaterial = nullptr;
  }
  if (&material == boundMaterial)
    return;
  boundMaterial = &material;

  // The colour comes with each instance (DrawColorOf); all else is the material's look.
  const bool known = material.shaderInfo() != nullptr;
  program.Set("u_uvTransform", glm::vec4(material.mainTextureScale, material.mainTextureOffset));
  glActiveTexture(GL_TEXTURE0);
  // An unknown shader gets the white fallback texture here and a white tint below, leaving the
  // instance colour to show.
  glBindTexture(GL_TEXTURE_2D, textures->Get(known ? material.mainTexture().get() : nullptr));
  if (&program == &toon) {
    const bool emission = material.IsKeywordEnabled("_EMISSION");
    program.Set("u_emission",
                emission ? glm::vec3(material.GetColor("_EmissionColor")) : glm::vec3(0.0f));
    program.Set("u_colorAdd", material.GetColor("_ColorAdd"));
    program.Set("u_rimStrength", material.GetFloat("_RimStrength"));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures->Get(material.GetTexture("_EmissionMap").get()));
    // Unit 0 is made active again so that later texture binds do not land on the emission map's
    // unit.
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

// Walks the sorted list in runs of equal mesh and look. Three items of one mesh followed by one of
// another make two draws: instances 0 to 2, then instance 3.
void Renderer::Impl::DrawOpaque() {
  std::size_t i = 0;
  while (i < opaque.size()) {
    const VisibleItem& first = opaque[i];
    std::size_t end = i + 1;
    while (end < opaque.size() && opaque[end].mesh == first.mesh &&
           opaque[end].look == first.look) {
      ++end;
    }
    ApplyMaterial(*first.program, *first.item->material);
    // Items with ranges go one at a time, because each has its own list of parts to test for
    // visibility.
    if (first.item->ranges != nullptr) {
      for (std::size_t k = i; k < end; ++k) {
        meshes->BindInstances(*first.mesh, k);
        DrawRanges(*first.mesh, *opaque[k].item->ranges);
      }
      i = end;
      continue;
    }
    meshes->BindInstances(*first.mesh, i);
    const auto count = static_cast<GLsizei>(end - i);
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(first.mesh->indexCount / 3) * count;
    i = end;
  }
}

// Draws the visible parts of one merged mesh, joining nearby ranges into a single call. The range
// bounds are compared with the camera and frustum directly, so they must be in world space.
// BindInstances must already have selected the item's instance.
void Renderer::Impl::DrawRanges(const detail::GpuMesh& mesh, const std::vector<MeshRange>& ranges) {
  // A gap of up to this many indices out of view is drawn rather than split around (a draw
  // call costs more than a few clipped triangles). What lies beyond the fog always splits:
  // drawn, it would show as fog where the sky is.
  constexpr std::uint32_t kBridge = 3 * 2048;
  const auto total = static_cast<std::uint32_t>(mesh.indexCount);
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool open = false;
  // Draws the open run [first, last), if there is one; the pointer argument is a byte offset into
  // the index buffer, 4 bytes per index.
  const auto flush = [&] {
    if (!open)
      return;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(last - first), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), 1);
    ++stats.drawCalls;
    stats.triangles += (last - first) / 3;
    open = false;
  };
  for (const MeshRange& range : ranges) {
    // Subtracting instead of adding avoids unsigned overflow, and the first test keeps the
    // subtraction from wrapping. With 100 indices, a range of 20 starting at 90 is skipped, as
    // only 10 remain.
    if (range.firstIndex > total || range.indexCount > total - range.firstIndex) {
      WarnOnce("item:range", "a merged mesh names indices outside itself; they are skipped");
      continue;
    }
    if (cullDepth > 0.0f &&
        glm::dot(range.bounds.center - cameraPosition, viewForward) - range.bounds.radius >
            cullDepth) {
      // Closing the run here stops a later range from bridging over this one.
      flush();
      continue;
    }
    // Leaves the run open, so a short stretch out of view can still be bridged.
    if (!Intersects(frustum, range.bounds))
      continue;
    const std::uint32_t end = range.firstIndex + range.indexCount;
    // kBridge is 6144 indices: a run ending at 3000 takes in a range starting at 6000, but one
    // starting at 12000 is past 9144 and opens a new run. A range that starts before the run also
    // opens a new one.
    if (open && range.firstIndex >= first && range.firstIndex <= last + kBridge) {
      // The maximum keeps a range lying inside the run from shortening it.
      last = std::max(last, end);
    } else {
      flush();
      first = range.firstIndex;
      last = end;
      open = true;
    }
  }
  // The last run has no following range to close it.
  flush();
}

void Renderer::Impl::DrawTransparent() {
  // Back to front; neighbours in that order with the same mesh and look go in one instanced
  // draw, whose instances the GPU blends in order, as separate draws would.
  std::size_t k = 0;
  while (k < transparent.size()) {
    const VisibleItem& v = transparent[k];
    std::size_t end = k + 1;
    while (end < transparent.size() && transparent[end].mesh == v.mesh &&
           transparent[end].look == v.look) {
      ++end;
    }
    ApplyMaterial(*v.program, *v.item->material);
    // Transparent instances follow all opaque ones in the buffer, hence the offset.
    meshes->BindInstances(*v.mesh, opaque.size() + k);
    const auto count = static_cast<GLsizei>(end - k);
    glDrawElementsInstanced(GL_TRIANGLES, v.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(v.mesh->indexCount / 3) * count;
    k = end;
  }
  ApplyBlend(BlendMode::Opaque);
  glEnable(GL_CULL_FACE);
  // Blending and culling were just reset behind ApplyMaterial's back, so forgetting the material
  // makes the next call set them again.
  boundMaterial = nullptr;
}

// Draws a disc on the ground under each collected item that casts a blob, all in one instanced
// call. It reads the lists of CollectItems, so a culled item leaves no shadow.
void Renderer::Impl::DrawBlobShadows(const RenderFrame& frame) {
  const BlobShadowSettings& settings = frame.shadows;
  scratch.clear();
  for (const auto* list : {&opaque, &transparent, &shadowOnly}) {
    for (const VisibleItem& v : *list) {
      if (!v.item->blobShadow)
        continue;
      // Without a radius of its own, an item uses 0.85 of its bounding sphere's.
      const float radius =
          v.item->shadowRadius > 0.0f ? v.item->shadowRadius : v.worldBounds.radius * 0.85f;
      // Fades and stays small as the item rises: none once its bottom is 4 radii up.
      const float lift =
          std::max(v.worldBounds.center.y - v.worldBounds.radius - settings.groundHeight, 0.0f);
      // For radius 1 and a lift of 2 the fade is 1 - 2 / 4 = 0.5, which gives a disc of radius
      // 0.85 at half the set opacity. The lower limit on the divisor avoids dividing by zero.
      const float fade = 1.0f - std::clamp(lift / std::max(radius * 4.0f, 1e-3f), 0.0f, 1.0f);
      if (fade <= 0.0f || radius <= 0.0f)
        continue;
      // Five floats per blob: centre, radius and opacity; the count below divides by the same 5.
      scratch.insert(scratch.end(),
                     {v.worldBounds.center.x, settings.groundHeight, v.worldBounds.center.z,
                      radius * (0.7f + 0.3f * fade), settings.opacity * fade});
    }
  }
  if (scratch.empty())
    return;
  blob.Use();
  // Keeps ApplyMaterial from taking its former program as still in use.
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
  // Six vertices, two triangles, are drawn for each blob.
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  glDisable(GL_POLYGON_OFFSET_FILL);
  ApplyBlend(BlendMode::Opaque);
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
  stats.triangles += 2LL * count;
}

}  // namespace engine::render
