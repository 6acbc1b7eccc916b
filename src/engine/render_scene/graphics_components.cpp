/*
 * Gives the graphics components their behaviour: material lookup per slot, camera choice and
 * conversions, field reflection and particle control. Material lookups prefer overrides set from
 * code to authored assets, and a renderer's private copy is installed as such an override. Camera
 * conversions rebuild their data from the transform and current screen size on each call, so no
 * cached state can go stale. A particle simulation is created on enabling or on Play, whichever
 * comes first; until then the other particle calls leave it absent.
 */
#include "engine/render_scene/graphics_components.h"

#include <stdexcept>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

// ---- MeshRenderer ----

render::Material* MeshRenderer::sharedMaterial(std::size_t index) const {
  // Setting slot 2 first pads slots 0 and 1 with null, so a null entry falls through to the
  // authored material.
  if (index < overrides_.size() && overrides_[index] != nullptr)
    return overrides_[index];
  if (index >= materials_.size())
    return nullptr;
  return const_cast<render::Material*>(materials_[index].Get());
}

render::Material* MeshRenderer::material(std::size_t index) {
  if (index < instances_.size() && instances_[index])
    return instances_[index].get();
  render::Material* shared = sharedMaterial(index);
  if (shared == nullptr)
    return nullptr;
  if (instances_.size() <= index)
    instances_.resize(index + 1);
  // Copies whatever the slot currently shows, including an override set from code.
  instances_[index] = shared->Copy(shared->name() + " (Instance)");
  // From here sharedMaterial returns the copy too. overrides_ holds only a raw pointer; instances_
  // is what keeps the copy alive.
  SetSharedMaterial(index, instances_[index].get());
  return instances_[index].get();
}

// Stores the pointer without taking ownership, so the material must outlive its use here.
void MeshRenderer::SetSharedMaterial(std::size_t index, render::Material* material) {
  if (overrides_.size() <= index)
    overrides_.resize(index + 1, nullptr);
  // Grown as well so that materialCount() includes slots filled only from code.
  if (materials_.size() <= index)
    materials_.resize(index + 1);
  overrides_[index] = material;
}

// Visits authored data only; overrides, instances and the sorting values are set from code and
// left out.
void MeshRenderer::Reflect(Visitor& v) {
  v("mesh", mesh);
  v("materials", materials_);
  v("blobShadow", blobShadow);
  v("shadowRadius", shadowRadius);
}

// ---- Camera, light, settings, text ----

render::CameraData Camera::Data() const {
  render::CameraData d;
  d.position = transform().position();
  d.rotation = transform().rotation();
  d.fieldOfView = fieldOfView;
  d.nearClip = nearClip;
  d.farClip = farClip;
  d.clearColor = clearColor;
  return d;
}

Camera* Camera::Main(Engine& engine) {
  Camera* fallback = nullptr;
  for (Camera* c : engine.ComponentsOfType<Camera>()) {
    if (!c->isActiveAndEnabled())
      continue;
    // A camera marked main ends the search at once; the fallback is used only after the whole list
    // has been checked.
    if (c->main)
      return c;
    if (fallback == nullptr)
      fallback = c;
  }
  return fallback;
}

glm::vec2 Camera::screenSize() const {
  const InputState& input = engine().input();
  return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return render::WorldToScreenPoint(Data(), screenSize(), world);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  return render::WorldToViewportPoint(Data(), screenSize(), world);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return render::ScreenToWorldPoint(Data(), screenSize(), screen);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  return render::ViewportToWorldPoint(Data(), screenSize(), viewport);
}

render::Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return render::ScreenPointToRay(Data(), screenSize(), screen);
}

void Camera::Reflect(Visitor& v) {
  // The keys "near" and "far" differ from the member names, and content depends on the keys.
  v("fieldOfView", fieldOfView);
  v("near", nearClip);
  v("far", farClip);
  v("clearColor", clearColor);
  v("main", main);
}

void Light::Reflect(Visitor& v) {
  v("color", color);
  v("intensity", intensity);
}

void RenderSettings::Reflect(Visitor& v) {
  v("ambientColor", ambientColor);
  v("fog", fog);
  v("fogColor", fogColor);
  v("fogStart", fogStart);
  v("fogEnd", fogEnd);
  v("sky", sky);
  v("shadowGround", shadowGround);
}

void TextMesh::Reflect(Visitor& v) {
  v("text", text);
  v("fontSize", fontSize);
  v("color", color);
  v("outlineColor", outlineColor);
  v("outlineWidth", outlineWidth);
  v("alignment", alignment);
  // Checked only when reading, after the fields are assigned, so writing never throws here. The
  // match is case-sensitive.
  if (v.reading() && alignment != "left" && alignment != "center" && alignment != "right") {
    throw std::invalid_argument("alignment must be left, center or right, got '" + alignment + "'");
  }
}

// ---- ParticleSystem ----

void ParticleSystem::Reflect(Visitor& v) {
  v("emitter", emitter);
  v("material", particleMaterial);
}

void ParticleSystem::OnEnabled() {
  // Enabling again keeps the existing simulation instead of replacing it.
  if (!simulation_) {
    simulation_ = std::make_unique<render::ParticleSimulation>(emitter, object().instanceId());
  }
  // Tested on each enabling, not just the first.
  if (emitter.playOnAwake)
    simulation_->Play();
}

void ParticleSystem::OnUpdate() {
  if (simulation_)
    simulation_->Simulate(engine().time().deltaTime(), transform().localToWorldMatrix());
}

// May run before OnEnabled, which then finds this simulation and keeps it.
void ParticleSystem::Play() {
  if (!simulation_)
    simulation_ = std::make_unique<render::ParticleSimulation>(emitter, object().instanceId());
  simulation_->Play();
}

void ParticleSystem::Stop() {
  if (simulation_)
    simulation_->Stop();
}

void ParticleSystem::Clear() {
  if (simulation_)
    simulation_->Clear();
}

void ParticleSystem::SetStartColor(const glm::vec4& color) {
  // Covers a simulation created later, which is built from `emitter`.
  emitter.startColor = color;
  if (simulation_) {
    // Edits a copy of the simulation's current settings, so its other values are passed back
    // unchanged.
    render::ParticleEmitterSettings settings = simulation_->settings();
    settings.startColor = color;
    simulation_->SetSettings(std::move(settings));
  }
}

}  // namespace engine
