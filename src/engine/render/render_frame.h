#pragma once
// What the renderer draws in one frame, as plain data. The scene layer fills a RenderFrame
// from its components each frame; the renderer knows nothing of scene objects.
//
// Pointers (materials) are not owned and must stay valid until Render returns.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/text_layout.h"

namespace engine::render {

class Material;
class Texture;

// A mesh uploaded with Renderer::CreateMesh. The default handle is no mesh; a handle of
// a destroyed mesh stays invalid even if its slot is reused.
struct MeshHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  [[nodiscard]] bool valid() const { return generation != 0; }
  friend bool operator==(const MeshHandle&, const MeshHandle&) = default;
};

struct DirectionalLight {
  // The way the light travels (from the sun toward the ground); any length.
  glm::vec3 direction{-0.35f, -1.0f, 0.45f};
  glm::vec3 color{1.0f, 0.97f, 0.92f};
  float intensity = 1.0f;
};

// Linear fog by distance from the camera: none before `start`, full colour from `end`.
struct FogSettings {
  bool enabled = false;
  glm::vec3 color{0.80f, 0.90f, 1.0f};
  float start = 25.0f;
  float end = 90.0f;
};

// Soft dark discs on the ground under items that ask for one.
struct BlobShadowSettings {
  // Items are projected straight down onto this height.
  float groundHeight = 0.0f;
  // Darkness right under an item touching the ground; fades as the item rises.
  float opacity = 0.45f;
  glm::vec3 color{0.05f, 0.08f, 0.18f};
};

// A run of a merged mesh's triangles that came from one part of it, and where that part
// stands in the world: culled on its own, so that a merged mesh only draws what is in view.
struct MeshRange {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  BoundingSphere bounds;  // in world space
};

struct DrawItem {
  MeshHandle mesh;
  const Material* material = nullptr;
  glm::mat4 world{1.0f};
  bool blobShadow = false;
  // Radius of the blob shadow; 0 takes the mesh's bounding radius at its scale.
  float shadowRadius = 0.0f;
  // Blended items draw by layer, then order, then farthest first.
  int sortingLayer = 0;
  int sortingOrder = 0;
  // Only casts its blob shadow: the mesh is drawn elsewhere (merged into a static batch).
  // Culled like a drawn item.
  bool shadowOnly = false;
  // The material's _Color is already in the mesh's vertex colours (a merged mesh of items
  // that look alike but for their colours): the mesh is drawn as if the colour were white.
  bool colorBaked = false;
  // When set (an opaque item with an identity world matrix), only the ranges that pass
  // culling are drawn, neighbours in one call. Not owned; valid until Render returns.
  const std::vector<MeshRange>* ranges = nullptr;
};

// Text in the world: laid out in the item's local xy plane (x right, y up), so with an
// identity rotation it reads correctly for a camera looking along +z.
struct TextItem {
  std::string text;  // UTF-8
  glm::mat4 world{1.0f};
  TextStyle style;
  glm::vec4 color{1.0f};
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// One camera-facing particle.
struct ParticleQuad {
  glm::vec3 position{0.0f};
  float size = 1.0f;      // edge length in world units
  float rotation = 0.0f;  // degrees, counter-clockwise on screen
  glm::vec4 color{1.0f};
};

// Particles sharing a material ("Particle" shader; its blend mode decides alpha or
// additive).
struct ParticleBatch {
  const Material* material = nullptr;
  std::vector<ParticleQuad> quads;
};

struct DebugLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec4 color{1.0f};
};

// How the UI program colours the fragments of a vertex's triangles.
enum class UiVertexMode : std::uint8_t {
  // texture(unit 0) × colour.
  Sprite = 0,
  // A signed-distance glyph of the font atlas: params = (glyph edge, outline edge),
  // params2 = outline colour.
  Text = 1,
  // A rounded box by distance, no texture: params = (local x, local y, half width,
  // half height) in any one unit, params2 = (corner radius, border width (0 fills it),
  // softness: extra edge blur in the same unit, for shadows).
  // A corner radius of the smaller half size makes a circle or a capsule.
  Shape = 2,
};

// One corner of a UI triangle: screen pixels for screen canvases, world units for world
// canvases.
struct UiVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
  glm::vec4 params{0.0f};
  glm::vec4 params2{0.0f};
  float mode = 0.0f;  // a UiVertexMode value
};

// One draw call of UI triangles, in the order they must be drawn.
struct UiDraw {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  // Bound to unit 0 for Sprite vertices; null binds white. (The font atlas is always on
  // unit 1.)
  const Texture* texture = nullptr;
  // When ≥ 0, the picture of RenderFrame::uiModels[modelView] replaces `texture`.
  int modelView = -1;
  // Screen UI only: nothing outside this rectangle (x, y, width, height in drawable
  // pixels from the bottom-left) is drawn.
  bool clipped = false;
  glm::ivec4 clipRect{0};
};

// Batched UI geometry: indexed triangles cut into draws at texture and clip changes.
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDraw> draws;
  void Clear() {
    vertices.clear();
    indices.clear();
    draws.clear();
  }
  [[nodiscard]] bool empty() const { return draws.empty(); }
};

// A 3D model shown inside the UI: `items` drawn from `camera` into a picture of `size`
// pixels with the frame's light (the camera's clear colour is the background; a clear
// alpha of 0 leaves it see-through).
struct UiModelView {
  glm::ivec2 size{128, 128};
  CameraData camera;
  std::vector<DrawItem> items;
  // Non-zero for a picture that does not change while its key stays the same (a model
  // that holds still): the renderer keeps the picture drawn under that key at that size
  // and skips drawing it again. 0 draws it every frame.
  std::uint64_t stillKey = 0;
};

struct RenderFrame {
  CameraData camera;
  DirectionalLight light;
  glm::vec3 ambientColor{0.45f, 0.50f, 0.62f};
  FogSettings fog;
  // A "Sky" material drawn behind everything; null leaves the camera's clear colour.
  const Material* sky = nullptr;
  BlobShadowSettings shadows;

  std::vector<DrawItem> items;
  std::vector<TextItem> texts;
  std::vector<ParticleBatch> particles;
  std::vector<DebugLine> lines;
  // World-space canvases, drawn after the transparent items with the depth test on.
  UiMesh worldUi;
  // Screen canvases, drawn over the finished 3D picture at the drawable's full size, in
  // drawable pixels with the origin at the bottom-left.
  UiMesh screenUi;
  // Pictures the UI draws (UiDraw::modelView), rendered before the scene.
  std::vector<UiModelView> uiModels;

  // Empties the lists and keeps their storage, for refilling every frame.
  void ClearLists() {
    items.clear();
    texts.clear();
    particles.clear();
    lines.clear();
    worldUi.Clear();
    screenUi.Clear();
    uiModels.clear();
  }
};

}  // namespace engine::render
