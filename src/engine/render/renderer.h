#pragma once
// The 3D renderer: draws a RenderFrame of plain data with OpenGL 3.3 core / GLES 3.0.
//
// Order of a frame: sky; opaque items, frustum-culled and drawn instanced in groups of
// (mesh, look: materials that differ only in colour, each instance carrying its own);
// blob shadows; transparent items back to front (look-alikes that overlap nothing in
// between drawn together); world-space UI; particles; world text; debug lines. The scene goes to an
// offscreen target when the quality level scales the resolution or multisamples, and is then scaled
// onto the window; the screen UI is drawn last, over it, at the window's full resolution.
//
// Needs a current GL context (create the Window first); everything runs on that thread.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/font_atlas.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"
#include "engine/render/quality.h"
#include "engine/render/render_frame.h"

namespace engine {
class Log;
}

namespace engine::render {

struct RendererOptions {
  FontAtlasOptions font;
  std::vector<QualityLevel> qualityLevels = DefaultQualityLevels();
  // Index into qualityLevels; out of range takes the last (highest) level.
  int quality = -1;
};

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int itemsDrawn = 0;   // items that passed culling
  int itemsCulled = 0;  // items outside the view or wholly beyond the fog
  int particlesDrawn = 0;
  // Draw calls of the UI (world and screen canvases), also counted in drawCalls.
  int uiDrawCalls = 0;
  // CPU time this thread spent in Render: culling, sorting and command submission. Waits
  // for the GPU are not in it (a software GL's vertex work on this thread is).
  double cpuMilliseconds = 0.0;
  // The culling and sorting part alone, before any GL call.
  double cullSortMilliseconds = 0.0;
  // Wall-clock time of Render, waits included.
  double wallMilliseconds = 0.0;
  // Pixel size the 3D scene was drawn at and the drawable it was shown in.
  glm::ivec2 sceneSize{0};
  glm::ivec2 drawableSize{0};
};

class Renderer {
 public:
  // Null with `error` saying what is wrong: no current GL context, a shader that does not
  // compile, a missing or broken font file (named), an empty quality list.
  static std::unique_ptr<Renderer> Create(const RendererOptions& options, Log& log,
                                          std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Uploads a mesh. An invalid handle (and a logged error naming the problem) for a mesh
  // that fails ValidateMesh or has no triangles.
  MeshHandle CreateMesh(const MeshData& mesh);
  // Frees the mesh; its handle and every copy of it become invalid. Unknown handles are
  // ignored.
  void DestroyMesh(MeshHandle mesh);
  [[nodiscard]] bool IsValid(MeshHandle mesh) const;
  // The mesh's local bounding sphere (zero for an invalid handle).
  [[nodiscard]] BoundingSphere MeshBounds(MeshHandle mesh) const;

  // Draws the frame into the window's framebuffer of `drawableSize` pixels. Items with an
  // invalid mesh or no material are skipped (logged once per frame kind of problem).
  void Render(const RenderFrame& frame, glm::ivec2 drawableSize);
  [[nodiscard]] const RenderStats& stats() const;
  // Blocks until the GPU has finished every command so far (benchmarks, tests).
  void WaitForGpu() const;

  [[nodiscard]] std::span<const QualityLevel> qualityLevels() const;
  [[nodiscard]] int qualityIndex() const;
  [[nodiscard]] const QualityLevel& quality() const;
  // Switches level, rebuilding the offscreen target when needed. False (logged, level
  // unchanged) for an index out of range.
  bool ApplyQuality(int index);

  [[nodiscard]] const FontAtlas& font() const;
  [[nodiscard]] bool isGles() const;

  // The last frame as shown in the window (bottom row first). Call after Render and
  // before the window swaps buffers; the back buffer is undefined after a swap.
  [[nodiscard]] Image ReadFramebuffer() const;

  struct Impl;

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
