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

struct DrawItem {
  MeshHandle mesh;
  const Material* material = nullptr;
  glm::mat4 world{1.0f};
  bool blobShadow = false;
  // Radius of the blob shadow; 0 takes the mesh's bounding radius at its scale.
  float shadowRadius = 0.0f;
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

  // Empties the lists and keeps their storage, for refilling every frame.
  void ClearLists() {
    items.clear();
    texts.clear();
    particles.clear();
    lines.clear();
  }
};

}  // namespace engine::render
