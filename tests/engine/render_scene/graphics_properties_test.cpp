/*
 * Animates the colour of one of two renderers that share a material, through the property table
 * that animations look up by component name and path. The write must give the animated renderer a
 * material of its own, leaving the shared one and the other renderer as they were.
 */
#include <gtest/gtest.h>

#include "engine/animation/animatable_properties.h"
#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/graphics_properties.h"

namespace {

TEST(GraphicsProperties, AnimatingARendererColourRecoloursOnlyItsOwnCopy) {
  engine::Engine engine;
  engine::RegisterGraphicsAnimatableProperties(engine.animatableProperties());
  const engine::AnimatableProperty* colour =
      engine.animatableProperties().Find("MeshRenderer", "material._Color");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->channels, 4);

  auto shared = engine::render::Material::Create("Toon", "gold");
  shared->SetColor(glm::vec4(1, 0.8f, 0.2f, 1));
  auto* animated = engine.CreateObject("a")->AddComponent<engine::MeshRenderer>();
  auto* other = engine.CreateObject("b")->AddComponent<engine::MeshRenderer>();
  animated->SetSharedMaterial(0, shared.get());
  other->SetSharedMaterial(0, shared.get());

  // Before the first write the getter reads the shared material's colour.
  EXPECT_EQ(colour->get(static_cast<engine::Component*>(animated)), glm::vec4(1, 0.8f, 0.2f, 1));
  colour->set(static_cast<engine::Component*>(animated), glm::vec4(0, 0, 1, 1));
  // sharedMaterial(0) now returns a different object for this renderer, as the unchanged colours
  // below show.
  EXPECT_EQ(animated->sharedMaterial(0)->color(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(other->sharedMaterial(0)->color(), glm::vec4(1, 0.8f, 0.2f, 1));
  EXPECT_EQ(shared->color(), glm::vec4(1, 0.8f, 0.2f, 1));
}

}  // namespace
