#pragma once
// The components that put things on screen: mesh renderers, the camera, the sun light,
// the scene's render settings (fog, sky), world text and particle systems. They hold
// plain data; the RenderSystem turns them into a frame for the renderer each frame (in
// headless mode there is no RenderSystem and they cost nothing but particles).

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/asset_ref.h"
#include "engine/render/material.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/render_frame.h"
#include "engine/render_scene/mesh_def.h"
#include "engine/scene/component.h"

namespace engine {

class RenderSystem;

// The sorting layers in drawing order, each with its MeshRenderer::sortingLayer value.
struct SortingLayerName {
  const char* name;
  int value;
};
inline constexpr SortingLayerName kSortingLayers[] = {
    {"Background", -1}, {"Default", 0}, {"Foreground", 1}, {"Overlay", 2}};

class MeshRenderer final : public Component {
 public:
  MeshDef mesh;
  bool blobShadow = false;
  float shadowRadius = 0.0f;  // 0: the mesh's bounding radius
  // Draw order among blended meshes: by layer (see kSortingLayers), then by order, then
  // farthest first. Opaque meshes are depth-tested and ignore both. Set from code
  // (toolkit::SortingLayer).
  int sortingLayer = 0;
  int sortingOrder = 0;

  // The material of slot `index` as shared by every renderer that uses it (recolouring
  // it recolours them all). Null when the slot is empty.
  [[nodiscard]] render::Material* sharedMaterial(std::size_t index = 0) const;
  // This renderer's own copy of slot `index`, made on first use (named "<name> (Instance)").
  [[nodiscard]] render::Material* material(std::size_t index = 0);
  // Makes slot `index` use `material` (not copied; null empties the slot).
  void SetSharedMaterial(std::size_t index, render::Material* material);
  [[nodiscard]] std::size_t materialCount() const { return materials_.size(); }

  void Reflect(Visitor& v) override;

  // For the render system: a mesh key cached per renderer, rebuilt when the mesh changes.
  std::string meshKey;
  render::MeshHandle meshHandle;
  // For the static batches (static_batches.h): the world matrix drawn last, how many frames
  // in a row it has stayed the same, and how often it moved after holding still.
  glm::mat4 batchWorld{0.0f};
  int stillFrames = 0;
  int restlessMoves = 0;

 private:
  // Authored materials are assets shared by every renderer that names them; run-time
  // code may recolour them (that is what sharing is for), so they are handed out mutable.
  std::vector<AssetRef<render::Material>> materials_;
  std::vector<render::Material*> overrides_;  // set from code, per slot
  std::vector<std::shared_ptr<render::Material>> instances_;
};

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 300.0f;
  glm::vec4 clearColor{0.53f, 0.78f, 1.0f, 1.0f};
  bool main = true;  // the main camera (world ↔ screen conversions use it)

  // The main camera: the first active one marked main, else the first active camera;
  // null when there is none (works headless too).
  [[nodiscard]] static Camera* Main(Engine& engine);
  [[nodiscard]] render::CameraData Data() const;
  // Conversions for the current screen (engine.input()'s size, in pixels with the origin
  // at the bottom left). Viewport points run from (0, 0) bottom left to (1, 1) top right,
  // with z the distance in front of the camera (≤ 0 behind it).
  [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  [[nodiscard]] glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  [[nodiscard]] render::Ray ScreenPointToRay(const glm::vec2& screen) const;
  [[nodiscard]] glm::vec2 screenSize() const;
  void Reflect(Visitor& v) override;
};

// The sun: shines along its object's forward.
class Light final : public Component {
 public:
  glm::vec3 color{1.0f, 0.97f, 0.92f};
  float intensity = 1.0f;
  void Reflect(Visitor& v) override;
};

class RenderSettings final : public Component {
 public:
  glm::vec3 ambientColor{0.45f, 0.50f, 0.62f};
  bool fog = true;
  glm::vec3 fogColor{0.80f, 0.90f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 110.0f;
  AssetRef<render::Material> sky;
  // Runtime sky (a themed copy); overrides `sky` when set.
  render::Material* skyOverride = nullptr;
  float shadowGround = 0.0f;
  void Reflect(Visitor& v) override;
};

class TextMesh final : public Component {
 public:
  std::string text;
  float fontSize = 1.0f;
  glm::vec4 color{1.0f};
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;
  std::string alignment = "center";  // left, center, right
  void Reflect(Visitor& v) override;
};

class ParticleSystem final : public Component {
 public:
  render::ParticleEmitterSettings emitter;
  AssetRef<render::Material> particleMaterial;

  void Play();
  void Stop();  // stops emitting; live particles finish
  void Clear();
  [[nodiscard]] bool IsPlaying() const { return simulation_ && simulation_->IsPlaying(); }
  // The start colour of new particles.
  void SetStartColor(const glm::vec4& color);
  [[nodiscard]] const render::ParticleSimulation* simulation() const { return simulation_.get(); }

  void Reflect(Visitor& v) override;

  ParticleSystem() = default;
  // A copy gets its own simulation when it first becomes active.
  ParticleSystem(const ParticleSystem& other)
      : Component(other), emitter(other.emitter), particleMaterial(other.particleMaterial) {}

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  std::unique_ptr<render::ParticleSimulation> simulation_;
};

}  // namespace engine
