#pragma once
// The renderer's GL state and passes, shared by the files that implement them.

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/render/camera_math.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/gl_mesh_store.h"
#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/gl_texture_cache.h"
#include "engine/render/detail/render_target.h"
#include "engine/render/detail/texture_target.h"
#include "engine/render/font_atlas.h"
#include "engine/render/material.h"
#include "engine/render/material_look.h"
#include "engine/render/renderer.h"

namespace engine::render {

// `v` normalised, or straight down when it has no length (a light with no direction).
inline glm::vec3 SafeDirection(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-6f && std::isfinite(length) ? v / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

// Blending and depth writes for a blend mode: opaque writes depth without blending; the
// others blend (alpha or additive) over what is there and leave the depth alone.
void ApplyBlend(BlendMode blend);

// A vertex array over one growable stream buffer, refilled every frame.
struct StreamBuffer {
  GLuint vao = 0;
  GLuint vbo = 0;
  void Create();
  void Destroy();
  // Replaces the buffer's contents (orphaning the old storage).
  void Upload(const void* data, std::size_t bytes) const;
};

// One drawable that passed culling.
struct VisibleItem {
  const DrawItem* item = nullptr;
  const detail::GpuMesh* mesh = nullptr;
  const detail::GlProgram* program = nullptr;
  BoundingSphere worldBounds;
  float depth = 0.0f;      // along the camera's forward axis
  std::uint32_t look = 0;  // MaterialLooks number of the item's material
  // Blended items: a rectangle (x0, y0, x1, y1 in normalised device coordinates) that holds
  // everything of the item on screen.
  glm::vec4 screen{0.0f};
};

struct Renderer::Impl {
  explicit Impl(Log& l) : log(l) {}
  ~Impl();

  // ---- Set-up (renderer.cpp) --------------------------------------------------------
  bool Init(const RendererOptions& options, std::string& error);
  // Init's stages, in order; each that can fail returns false with `error`.
  bool ChooseQuality(const RendererOptions& options, std::string& error);
  bool ReadContext(std::string& error);
  bool BuildPrograms(std::string& error);
  bool UploadFont(const RendererOptions& options, std::string& error);
  void CreateBlobQuad();
  void CreateStreams();

  // ---- Passes -----------------------------------------------------------------------
  // mesh_pass.cpp
  // Items outside the view, or wholly beyond the fog's end (they would show as nothing but
  // fog), are culled.
  void CollectItems(std::span<const DrawItem> items, const FogSettings& fog);
  // Lets a blended item join an earlier one of the same mesh and look (one instanced draw)
  // when it overlaps on screen nothing it would then be drawn before: the picture stays the
  // same, since blending only depends on the order of what overlaps.
  void GroupTransparent();
  void DrawOpaque();
  // Draws the ranges of a merged mesh that pass culling, neighbours (and small gaps between
  // them) in one call each.
  void DrawRanges(const detail::GpuMesh& mesh, const std::vector<MeshRange>& ranges);
  void DrawTransparent();
  void DrawBlobShadows(const RenderFrame& frame);
  // Binds the program and sets the material's uniforms, textures and render state.
  void ApplyMaterial(const detail::GlProgram& program, const Material& material);
  const detail::GlProgram& ProgramFor(const Material& material);
  // effects_pass.cpp
  void DrawSky(const RenderFrame& frame);
  void DrawParticles(const RenderFrame& frame);
  void DrawText(const RenderFrame& frame);
  void DrawLines(const RenderFrame& frame);
  // ui_pass.cpp: batched UI triangles through `matrix`; world canvases keep the depth
  // test, screen canvases draw over everything.
  void DrawUi(const UiMesh& mesh, const glm::mat4& matrix, bool world);
  // Renders every UiModelView into its picture in modelTargets (leaves the camera state
  // of the last one set: the scene sets its own afterwards).
  void DrawModelViews(const RenderFrame& frame);

  // The render state a scene picture starts from (depth written and tested, opaque,
  // back faces culled, no clip), then clears colour, depth and stencil to `clear`.
  void BeginScenePass(const glm::vec4& clear);
  // Sets the per-frame camera, light and fog uniforms on every program (no fog when
  // `fog` is false, whatever the frame says).
  void SetFrameUniforms(const RenderFrame& frame, bool fog = true);
  // Logs `message` the first time `key` is seen.
  void WarnOnce(const std::string& key, const std::string& message);

  Log& log;
  bool gles = false;
  int maxSamples = 0;
  std::vector<QualityLevel> levels;
  int qualityIndex = 0;
  std::unique_ptr<FontAtlas> font;
  GLuint fontTexture = 0;

  detail::GlProgram toon, unlit, sky, blob, particle, text, line, ui;
  GLuint instanceBuffer = 0;
  std::unique_ptr<detail::GlMeshStore> meshes;
  std::unique_ptr<detail::GlTextureCache> textures;
  detail::RenderTarget target;
  // Size and samples of the last target the GPU refused (none yet: zero).
  glm::ivec3 refusedTarget{0};
  GLuint emptyVao = 0;
  StreamBuffer blobs;  // per-vertex corner from cornerBuffer, per-instance discs
  GLuint cornerBuffer = 0;
  StreamBuffer particles;
  StreamBuffer texts;
  StreamBuffer lines;
  StreamBuffer uiVertices;  // with uiIndices as its element buffer
  GLuint uiIndices = 0;
  // One picture per RenderFrame::uiModels entry, kept between frames.
  std::vector<std::unique_ptr<detail::TextureTarget>> modelTargets;
  // The still key each picture of modelTargets was last drawn under (0: none).
  std::vector<std::uint64_t> modelKeys;

  RenderStats stats;
  CameraMatrices camera;
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
  glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
  Frustum frustum;
  // The camera's forward axis, and how far along it anything shows (0: no limit, no fog).
  glm::vec3 viewForward{0.0f, 0.0f, 1.0f};
  float cullDepth = 0.0f;

  // Per-frame scratch, kept to reuse its storage.
  std::vector<VisibleItem> opaque;
  std::vector<VisibleItem> transparent;
  std::vector<VisibleItem> regrouped;
  std::vector<char> taken;
  std::vector<std::size_t> passed;
  std::vector<VisibleItem> shadowOnly;  // blob shadows of items drawn merged
  std::vector<detail::InstanceData> instances;
  std::vector<float> scratch;
  MaterialLooks looks;
  std::unordered_set<std::string> warned;
  // The program and material last applied, to skip redundant state changes.
  const detail::GlProgram* boundProgram = nullptr;
  const Material* boundMaterial = nullptr;
};

}  // namespace engine::render
