/*
 * Shows a 3D model as one textured quad in the UI. The view owns a private copy of the template:
 * OnEnabled makes it, OnUpdate turns it and OnDestroyed gives it up, while SetModel swaps it.
 * Populate books a picture of the copy and emits the quad that samples it. Without a live copy,
 * both the turning and the drawing return early.
 */
#include "engine/ui/model_view.h"

#include <algorithm>
#include <cmath>

#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/content_fields.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_mesh_writer.h"

namespace engine::ui {
namespace {

// Largest picture side in pixels; Populate clamps width and height to it separately.
constexpr int kMaxPicture = 1024;

// Keys of still pictures, unique across every view of the run (main thread only).
std::uint64_t NextStillKey() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

// instance_ and spin_ stay at their defaults: OnDestroyed destroys the copy it refers to, so two
// views must not share one. A new setting has to be added to this list too.
ModelView::ModelView(const ModelView& other)
    : Graphic(other),
      model(other.model),
      cameraPosition(other.cameraPosition),
      lookAt(other.lookAt),
      fieldOfView(other.fieldOfView),
      modelRotation(other.modelRotation),
      spinSpeed(other.spinSpeed),
      background(other.background),
      worldPictureSize(other.worldPictureSize) {}

render::CameraData ModelView::CameraFor() const {
  render::CameraData camera;
  camera.position = cameraPosition;
  camera.rotation = math::LookRotation(lookAt - cameraPosition);
  camera.fieldOfView = fieldOfView;
  camera.nearClip = 0.05f;
  camera.farClip = 100.0f;
  camera.clearColor = background;
  return camera;
}

void ModelView::SetModel(SceneObject* template_) {
  // The same template is skipped only while its copy is alive, so setting it again after the copy
  // was lost makes a new one.
  if (model.Get() == template_ && (instance_.Get() != nullptr || template_ == nullptr))
    return;
  model = template_;
  if (SceneObject* copy = instance_.Get())
    engine().DestroyNow(copy);
  // Must be cleared before OnEnabled runs, since that returns at once while instance_ is set.
  instance_ = nullptr;
  spin_ = 0.0f;
  if (isActiveAndEnabled())
    OnEnabled();
}

void ModelView::OnEnabled() {
  // A view enabled again keeps the copy it has, with the turn reached so far.
  if (instance_.Get() != nullptr || model.Get() == nullptr)
    return;
  SceneObject* copy = engine().Instantiate(*model.Get(), nullptr, false);
  copy->SetName(model.Get()->name() + " (ModelView)");
  copy->transform().SetPosition(glm::vec3(0.0f));
  copy->transform().SetRotation(math::EulerToQuat(modelRotation));
  instance_ = copy;
  Redraw();
}

void ModelView::Redraw() {
  stillKey_ = NextStillKey();
}

void ModelView::OnUpdate() {
  SceneObject* copy = instance_.Get();
  if (copy == nullptr || spinSpeed == 0.0f)
    return;
  // Wrapped so the angle stays small however long it spins: 350 degrees plus 18 becomes 8.
  spin_ = math::Repeat(spin_ + spinSpeed * engine().time().unscaledDeltaTime(), 360.0f);
  // Rebuilt from modelRotation instead of turning the current rotation further, so rounding errors
  // do not add up.
  copy->transform().SetRotation(math::EulerToQuat(modelRotation + glm::vec3(0.0f, spin_, 0.0f)));
}

void ModelView::OnDestroyed() {
  if (SceneObject* copy = instance_.Get())
    engine().Destroy(copy);
}

void ModelView::Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) {
  if (context.pictures == nullptr || instance_.Get() == nullptr)
    return;
  glm::ivec2 pixels(worldPictureSize);
  // An element of 200 x 100 units at a scale factor of 1.5 asks for 300 x 150 pixels.
  if (!context.world)
    pixels = glm::ivec2(glm::round(rect.size * context.scaleFactor));
  // The lower bound of 1 keeps an element of zero size from asking for an empty picture.
  pixels = glm::clamp(pixels, glm::ivec2(1), glm::ivec2(kMaxPicture));
  const int picture = context.pictures->AddPicture(*this, pixels);
  if (picture < 0)
    return;
  out.UseTexture(nullptr, picture);
  AddSpriteQuad(out, rect, glm::vec2(0.0f), glm::vec2(1.0f), DrawColor(context.alpha));
}

void ModelView::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v("model", model);
  v("cameraPosition", cameraPosition);
  v("lookAt", lookAt);
  v("fieldOfView", fieldOfView);
  v("modelRotation", modelRotation);
  v("spinSpeed", spinSpeed);
  v("background", background);
  v("worldPictureSize", worldPictureSize);
  // Written as a negated range so that NaN is reported as well.
  if (v.reading() && !(fieldOfView > 0.0f && fieldOfView < 180.0f))
    ReportFieldProblem(v, "a model view's fieldOfView must lie between 0 and 180 degrees");
}

}  // namespace engine::ui
