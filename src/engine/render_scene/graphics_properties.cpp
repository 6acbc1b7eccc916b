/*
 * Registers, by component and property name, the values that animation can read and write on
 * graphics components. Plain fields are bound by member pointer, while material colours need the
 * getter and setter pair built by AddMaterialColor.
 */
#include "engine/render_scene/graphics_properties.h"

#include "engine/animation/animatable_properties.h"
#include "engine/render_scene/graphics_components.h"

namespace engine {

namespace {

// A renderer's animated colour goes to its own copy of the material, so one animated
// coin does not recolour every coin.
void AddMaterialColor(AnimatableProperties& p, const char* name, const char* property) {
  // Both lambdas keep the bare `property` pointer, so it must outlive the registry; the string
  // literals passed below do.
  p.Add<MeshRenderer>(
      "MeshRenderer", name,
      [property](const MeshRenderer& r) {
        // Reading goes through the shared material, so sampling a colour makes no copy. A renderer
        // without a material reads as opaque white, and writing to it does nothing.
        const render::Material* m = r.sharedMaterial(0);
        return m != nullptr ? m->GetColor(property) : glm::vec4(1.0f);
      },
      [property](MeshRenderer& r, const glm::vec4& c) {
        if (render::Material* m = r.material(0))
          m->SetColor(property, c);
      });
}

}  // namespace

void RegisterGraphicsAnimatableProperties(AnimatableProperties& p) {
  AddMaterialColor(p, "material._Color", "_Color");
  AddMaterialColor(p, "material._EmissionColor", "_EmissionColor");
  AddMaterialColor(p, "material._ColorAdd", "_ColorAdd");
  p.Add<TextMesh>("TextMesh", "color", &TextMesh::color);
  p.Add<TextMesh>("TextMesh", "fontSize", &TextMesh::fontSize);
  p.Add<Light>("Light", "color", &Light::color);
  p.Add<Light>("Light", "intensity", &Light::intensity);
  p.Add<Camera>("Camera", "fieldOfView", &Camera::fieldOfView);
  p.Add<RenderSettings>("RenderSettings", "fogStart", &RenderSettings::fogStart);
  p.Add<RenderSettings>("RenderSettings", "fogEnd", &RenderSettings::fogEnd);
  p.Add<RenderSettings>("RenderSettings", "fogColor", &RenderSettings::fogColor);
}

}  // namespace engine
