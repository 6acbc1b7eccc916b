/*
 * Gathers what the scene shows into frame_, which is kept between frames, and passes it to the
 * renderer. Render sets camera, light and fog first, then offers each active mesh renderer to the
 * static batches, which either take it or leave it to be added as its own item. Texts, particles,
 * debug lines and UI follow, the UI last because it uses the frame's camera and adds its model
 * pictures to the same frame. MeshFor serves both the scene and those pictures, so they share
 * uploaded meshes by key.
 */
#include "engine/render_scene/render_system.h"

#include <exception>

#include "engine/render/renderer.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/ui/canvas_batcher.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/model_view.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, render::Renderer& renderer)
    : engine_(engine), renderer_(renderer), batches_(renderer, engine.log()) {}

// The batches free their own meshes after this body, also through renderer_, so the renderer must
// outlive this system.
RenderSystem::~RenderSystem() {
  for (auto& [key, handle] : meshes_)
    renderer_.DestroyMesh(handle);
}

Camera* RenderSystem::MainCamera() const {
  return Camera::Main(engine_);
}

const render::FontAtlas& RenderSystem::font() const {
  return renderer_.font();
}

// Finds the GPU mesh in two steps: the handle remembered on the renderer, then the table shared by
// key. A valid handle wins without a look at the key, so whoever changes a renderer's mesh must
// reset both meshKey and meshHandle.
render::MeshHandle RenderSystem::MeshFor(MeshRenderer& r) {
  if (r.meshKey.empty())
    r.meshKey = r.mesh.Key();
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
    // Stored even when the build threw: the default handle then stands for that key, so a broken
    // mesh is logged once and not built again every frame.
    it = meshes_.emplace(r.meshKey, handle).first;
  }
  r.meshHandle = it->second;
  return r.meshHandle;
}

void RenderSystem::CollectUi(bool haveCamera) {
  // Laid out again here: things moved since the UI system read the touch.
  ui::UiScreen screen;
  screen.size = glm::vec2(drawableSize_);
  screen.camera = haveCamera ? &frame_.camera : nullptr;
  const ui::CanvasList canvases = ui::CanvasLayout::Run(engine_, screen);
  ui::PopulateContext context;
  context.font = &renderer_.font();
  context.pictures = &pictures_;
  ui::BatchCanvases(canvases, screen, context, frame_);
}

// Adds one picture to the frame and returns its index in uiModels, 0 for the first, or -1 when the
// view has no model instance. A model with nothing to show still gets a picture, with no items.
int RenderSystem::Pictures::AddPicture(ui::ModelView& view, glm::ivec2 pixels) {
  SceneObject* model = view.instance();
  if (model == nullptr)
    return -1;
  render::UiModelView picture;
  picture.size = pixels;
  picture.camera = view.CameraFor();
  picture.stillKey = view.StillKey();
  // The copy's root is kept inactive (out of the 3D scene); below it, parts switched off
  // in the model stay hidden.
  for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
    // The walk up stops short of `model`, whose own inactive flag would otherwise hide every
    // renderer below it.
    bool shown = r->enabled();
    for (const SceneObject* o = &r->object(); shown && o != model; o = o->parent())
      shown = o->activeSelf();
    if (!shown)
      continue;
    const render::MeshHandle mesh = owner_.MeshFor(*r);
    const render::Material* material = r->sharedMaterial(0);
    if (mesh.valid() && material != nullptr)
      picture.items.push_back({mesh, material, r->transform().localToWorldMatrix(), false, 0.0f});
  }
  owner_.frame_.uiModels.push_back(std::move(picture));
  return static_cast<int>(owner_.frame_.uiModels.size()) - 1;
}

void RenderSystem::Render(Engine& /*engine*/) {
  frame_.ClearLists();
  Camera* camera = MainCamera();
  if (camera != nullptr)
    frame_.camera = camera->Data();
  if (auto* light = engine_.FindObjectOfType<Light>()) {
    frame_.light.direction = light->transform().forward();
    frame_.light.color = light->color;
    frame_.light.intensity = light->intensity;
  }
  // frame_ outlives the frame, so without this reset the last sky and fog would stay on once the
  // RenderSettings are gone.
  frame_.sky = nullptr;
  frame_.fog.enabled = false;
  if (auto* settings = engine_.FindObjectOfType<RenderSettings>()) {
    frame_.ambientColor = settings->ambientColor;
    frame_.fog = {settings->fog, settings->fogColor, settings->fogStart, settings->fogEnd};
    frame_.sky = settings->skyOverride != nullptr ? settings->skyOverride : settings->sky.Get();
    frame_.shadows.groundHeight = settings->shadowGround;
  }
  // Comes after the fog is set, since the batches cull moving items by it. Without a camera they
  // get no view and cull nothing.
  if (camera != nullptr) {
    // The renderer draws the scene at the drawable's aspect; only its shape matters here.
    batches_.BeginFrame(frame_.camera, glm::vec2(drawableSize_), frame_.fog);
  } else {
    batches_.BeginFrame();
  }
  for (MeshRenderer* r : engine_.ComponentsOfType<MeshRenderer>()) {
    if (!r->isActiveAndEnabled())
      continue;
    const render::MeshHandle mesh = MeshFor(*r);
    const render::Material* material = r->sharedMaterial(0);
    if (!mesh.valid() || material == nullptr)
      continue;
    const glm::mat4 world = r->transform().localToWorldMatrix();
    // Offered every frame, because the batches count still frames here. True means merged or out
    // of view; either way no item is added.
    if (batches_.Offer(*r, mesh, *material, world))
      continue;
    frame_.items.push_back(
        {mesh, material, world, r->blobShadow, r->shadowRadius, r->sortingLayer, r->sortingOrder});
  }
  // Only after the last Offer, as this compares the complete member lists with those the batches
  // were built from.
  batches_.EndFrame(frame_.items);
  for (TextMesh* t : engine_.ComponentsOfType<TextMesh>()) {
    if (!t->isActiveAndEnabled() || t->text.empty())
      continue;
    render::TextItem item;
    item.text = t->text;
    item.world = t->transform().localToWorldMatrix();
    item.style.size = t->fontSize;
    // Any text other than "left" or "right" is centred.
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
    // A system with no live quads adds no batch.
    if (!batch.quads.empty())
      frame_.particles.push_back(std::move(batch));
  }
  // Copied before the clear, so a line shows for one frame and must be added again for the next.
  frame_.lines.insert(frame_.lines.end(), debugLines_.begin(), debugLines_.end());
  debugLines_.clear();
  CollectUi(camera != nullptr);
  renderer_.Render(frame_, drawableSize_);
}

}  // namespace engine
