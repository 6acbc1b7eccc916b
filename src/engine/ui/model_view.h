#pragma once
// ModelView: a 3D model (a template) shown inside the UI: the model is rendered from its
// own camera into a picture the size of the element, which is then drawn in the UI's
// order like an image (it may be covered by later elements, it covers earlier ones). The
// picture's background is `background` (alpha 0: see-through).
//
// The model is a copy of the template kept inactive at the world's origin, so the 3D
// scene never draws it and its own components do not run; it turns about its y axis at
// spinSpeed degrees per second (unscaled clock).
//   {"type": "ModelView", "model": "@props/coin", "cameraPosition": [0, 0.4, -2.2],
//    "lookAt": [0, 0, 0], "fieldOfView": 30, "spinSpeed": 90, "modelRotation": [0, 0, 0]}

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera_math.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class ModelView final : public Graphic {
 public:
  Ref<SceneObject> model;
  glm::vec3 cameraPosition{0.0f, 0.5f, -3.0f};
  glm::vec3 lookAt{0.0f};
  float fieldOfView = 30.0f;
  glm::vec3 modelRotation{0.0f};
  float spinSpeed = 0.0f;
  glm::vec4 background{0.0f};
  // Picture size of a world-space model view (screen ones match their element's pixels).
  int worldPictureSize = 256;

  ModelView() { raycastTarget = false; }
  // A copy takes the settings; it makes its own copy of the model when it is enabled.
  ModelView(const ModelView& other);

  // Shows another template (null: nothing): the copy of the old one goes at once, and the
  // new one is copied now when the view is enabled, else when it is.
  void SetModel(SceneObject* newModel);
  // The live copy of the model (inactive), null before the view is enabled or without a
  // model.
  [[nodiscard]] SceneObject* instance() const { return instance_.Get(); }
  [[nodiscard]] render::CameraData CameraFor() const;

  void Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) override;
  void Reflect(Visitor& v) override;

 protected:
  void OnEnabled() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void MakeInstance();

  Ref<SceneObject> instance_;
  float spin_ = 0.0f;
};

}  // namespace engine::ui
