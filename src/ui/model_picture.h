#pragma once
// ModelPicture: shows a 3D model in a UI element in place of a picture (a won skin's
// character, an item set's item), turning slowly. Each Show replaces the model shown.
// Content, on the element that holds the view:
//   {"type": "ModelPicture", "cameraPosition": [0, 1, -4.2], "lookAt": [0, 0.9, 0],
//    "fieldOfView": 30, "spinSpeed": 60}

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ModelPicture final : public engine::Component {
 public:
  glm::vec3 cameraPosition{0.0f, 1.0f, -4.2f};
  glm::vec3 lookAt{0.0f, 0.9f, 0.0f};
  float fieldOfView = 30.0f;
  float spinSpeed = 60.0f;  // degrees per second

  // Shows `model` (a template), or nothing for null.
  void Show(const engine::SceneObject* model);

  void Reflect(engine::Visitor& v) override;

 private:
  engine::Ref<engine::SceneObject> view_;
};

// Shows `sprite` in `image` when the sprite atlas has it; hides the image otherwise (a
// prize shown by its model has no picture). Null images are skipped.
void ShowPictureIfAny(engine::ui::Image* image, const std::string& sprite);

}  // namespace game
