/*
 * Gathers what the scene holds into frame_ and has the renderer draw it. Render reads the single
 * objects first (camera, light, settings), then lets mesh, text and particle components append to
 * the frame's lists, with the debug lines last. MeshFor shares meshes between components: the
 * handle for a key lives in meshes_ and is also cached on the component, and the destructor gives
 * the handles back.
 */
#include "engine/graphics/render_system.h"

#include <exception>

#include "engine/graphics/graphics_components.h"
#include "engine/render/renderer.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, render::Renderer& renderer)
    : engine_(engine), renderer_(renderer) {}

// Calls into renderer_, so the renderer must outlive this system.
RenderSystem::~RenderSystem() {
  for (auto& [key, handle] : meshes_)
    renderer_.DestroyMesh(handle);
}

Camera* RenderSystem::MainCamera() const {
  return Camera::Main(engine_);
}

render::MeshHandle RenderSystem::MeshFor(MeshRenderer& r) {
  // The key is worked out once and kept, so a later change to r.mesh has no effect here while
  // meshKey stays filled.
  if (r.meshKey.empty())
    r.meshKey = r.mesh.Key();
  // The cached handle spares the string lookup on later frames, as long as the renderer still
  // accepts it.
  if (r.meshHandle.valid() && renderer_.IsValid(r.meshHandle))
    return r.meshHandle;
  auto it = meshes_.find(r.meshKey);
  if (it == meshes_.end()) {
    render::MeshHandle handle;
    try {
      handle = renderer_.CreateMesh(r.mesh.Build());
    } catch (const std::exception& e) {
      engine_.log().Exception(e, &r);
    }
    // Stored even when the build threw: later frames find the entry, so a broken mesh is logged
    // once per key instead of being rebuilt every frame.
    it = meshes_.emplace(r.meshKey, handle).first;
  }
  r.meshHandle = it->second;
  return r.meshHandle;
}

void RenderSystem::Render(Engine& /*engine*/) {
  frame_.ClearLists();
  if (Camera* camera = MainCamera())
    frame_.camera = camera->Data();
  if (auto* light = engine_.FindObjectOfType<Light>()) {
    frame_.light.direction = light->transform().forward();
    frame_.light.color = light->color;
    frame_.light.intensity = light->intensity;
  }
  // frame_ survives between calls, so sky and fog are reset here; otherwise they would linger
  // after the settings object is gone.
  frame_.sky = nullptr;
  frame_.fog.enabled = false;
  if (auto* settings = engine_.FindObjectOfType<RenderSettings>()) {
    frame_.ambientColor = settings->ambientColor;
    frame_.fog = {settings->fog, settings->fogColor, settings->fogStart, settings->fogEnd};
    frame_.sky = settings->skyOverride != nullptr ? settings->skyOverride : settings->sky.Get();
    frame_.shadows.groundHeight = settings->shadowGround;
  }
  for (MeshRenderer* r : engine_.ComponentsOfType<MeshRenderer>()) {
    if (!r->isActiveAndEnabled())
      continue;
    const render::MeshHandle mesh = MeshFor(*r);
    const render::Material* material = r->sharedMaterial(0);
    if (!mesh.valid() || material == nullptr)
      continue;
    frame_.items.push_back(
        {mesh, material, r->transform().localToWorldMatrix(), r->blobShadow, r->shadowRadius});
  }
  for (TextMesh* t : engine_.ComponentsOfType<TextMesh>()) {
    if (!t->isActiveAndEnabled() || t->text.empty())
      continue;
    render::TextItem item;
    item.text = t->text;
    item.world = t->transform().localToWorldMatrix();
    item.style.size = t->fontSize;
    // Any string other than exactly "left" or "right" is centred, "Left" included.
    item.style.alignment = t->alignment == "left"    ? render::TextAlignment::Left
                           : t->alignment == "right" ? render::TextAlignment::Right
                                                     : render::TextAlignment::Center;
    item.style.outlineWidth = t->outlineWidth;
    item.color = t->color;
    item.outlineColor = t->outlineColor;
    frame_.texts.push_back(std::move(item));
  }
  for (ParticleSystem* p : engine_.ComponentsOfType<ParticleSystem>()) {
    if (!p->isActiveAndEnabled() || p->simulation() == nullptr || !p->particleMaterial)
      continue;
    render::ParticleBatch batch;
    batch.material = p->particleMaterial.Get();
    p->simulation()->AppendQuads(p->transform().localToWorldMatrix(), batch.quads);
    if (!batch.quads.empty())
      frame_.particles.push_back(std::move(batch));
  }
  // Lines added after this point wait for the next Render.
  frame_.lines.insert(frame_.lines.end(), debugLines_.begin(), debugLines_.end());
  debugLines_.clear();
  renderer_.Render(frame_, drawableSize_);
}

}  // namespace engine
