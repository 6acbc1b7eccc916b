#pragma once
// Graphic: a UI element's drawable part (image, shape, text, model picture, or an
// invisible touch area). Its colour is multiplied by the tint controls set (a pressed
// button) and by the canvas groups above it.
//
// raycastTarget makes it take touches (alpha 0 still counts); the event system finds
// the control to notify by walking up from the graphic that was hit.
//
// Content fields shared by every graphic: "color": [r, g, b, a], "raycastTarget": bool.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::render {
class FontAtlas;
}

namespace engine::ui {

class ModelView;
class UiMeshWriter;

// Where model views get their pictures made (the render system, which knows the meshes).
class ModelPictureSink {
 public:
  // Asks for `view` to be rendered into a picture of `pixels` this frame; returns the
  // picture's index for UiMeshWriter::UseTexture, or -1 when it cannot be made.
  virtual int AddPicture(ModelView& view, glm::ivec2 pixels) = 0;

 protected:
  ~ModelPictureSink() = default;
};

// What a graphic may need while it builds its triangles.
struct PopulateContext {
  const render::FontAtlas* font = nullptr;  // null when there is none (text then shows nothing)
  ModelPictureSink* pictures = nullptr;     // null: model views show nothing
  // Canvas-group alpha of the element.
  float alpha = 1.0f;
  // Screen pixels per canvas unit (world canvases: 1).
  float scaleFactor = 1.0f;
  bool world = false;  // the element is on a world-space canvas
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Set by controls at run time (pressed, disabled); multiplies `color`. Not saved.
  glm::vec4 tint{1.0f};

  void SetColor(const glm::vec4& value) { color = value; }
  void SetAlpha(float alpha) { color.w = alpha; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  // color × tint with the group alpha folded in.
  [[nodiscard]] glm::vec4 DrawColor(float groupAlpha) const;

  // Adds the graphic's triangles for its element's rectangle, in element space.
  virtual void Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) = 0;

  // SetColor is code only; content sets "SetAlpha" and "SetRaycastTarget".
  template <class T>
  static void DescribeOperations(OperationsBuilder<T>& b) {
    b.Add("SetAlpha", &Graphic::SetAlpha);
    b.Add("SetRaycastTarget", &Graphic::SetRaycastTarget);
  }
  void Reflect(Visitor& v) override;

 protected:
  Graphic() = default;
  // The copy keeps the authored fields; the run-time tint starts neutral.
  Graphic(const Graphic& other)
      : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}
};

// Takes touches and draws nothing: touch areas, hit padding around small buttons. Not
// final: the game's widgets give it their own content names.
class TouchArea : public Graphic {
 public:
  void Populate(UiMeshWriter& /*out*/, const UiRect& /*rect*/,
                const PopulateContext& /*context*/) override {}
};

}  // namespace engine::ui
