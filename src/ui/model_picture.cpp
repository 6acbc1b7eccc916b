/*
 * Fills a UI element with a live view of a model, or hides a picture the atlas lacks. Show removes
 * the previous view, builds a child object from the component's fields, and keeps a reference to
 * it for the next call.
 */
#include "ui/model_picture.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/model_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"

namespace game {

void ShowPictureIfAny(engine::ui::Image* image, const std::string& sprite) {
  if (image == nullptr)
    return;
  const bool known = !sprite.empty() && image->engine().spriteAtlas().Find(sprite) != nullptr;
  image->SetSprite(sprite);
  image->object().SetActive(known);
}

void ModelPicture::Reflect(engine::Visitor& v) {
  v("cameraPosition", cameraPosition);
  v("lookAt", lookAt);
  v("fieldOfView", fieldOfView, engine::Range{1, 179});
  v("spinSpeed", spinSpeed);
}

void ModelPicture::Show(const engine::SceneObject* model) {
  // A model view copies its model once, when it is enabled: a new model takes a new view.
  if (engine::SceneObject* old = view_.Get())
    engine().DestroyNow(old);
  view_ = nullptr;
  if (model == nullptr)
    return;
  engine::SceneObject* view = engine().CreateObject("Model", &object());
  // Held inactive during setup, because the view copies its model when it is enabled; a model
  // assigned after that would be missed.
  view->SetActive(false);
  auto* rect = view->AddComponent<engine::ui::RectTransform>();
  // Anchors from 0 to 1 stretch the view with the whole element.
  rect->anchorMin = glm::vec2(0.0f);
  rect->anchorMax = glm::vec2(1.0f);
  auto* picture = view->AddComponent<engine::ui::ModelView>();
  picture->model = const_cast<engine::SceneObject*>(model);
  picture->cameraPosition = cameraPosition;
  picture->lookAt = lookAt;
  picture->fieldOfView = fieldOfView;
  picture->spinSpeed = spinSpeed;
  view->SetActive(true);
  view_ = view;
}

}  // namespace game
