/*
 * Runs once, at creation: asks the A/B controller about featureId and, if it is inactive, replaces
 * the material at index 0 of the listed renderers.
 */
#include "services/material_ab_test.h"

#include "engine/content/reflect.h"
#include "services/ab_features_controller.h"

namespace game {

void MaterialABTest::Reflect(engine::Visitor& v) {
  v("listSkinMesh", listSkinMesh);
  v("material", material);
  v("featureId", featureId);
}

void MaterialABTest::OnCreated() {
  // Without a replacement material the authored look stays, even when the feature is inactive.
  if (ABFeaturesController::IsActive(engine(), featureId) || !material)
    return;
  // Authored materials are shared assets that renderers may recolour (see MeshRenderer).
  auto* look = const_cast<engine::render::Material*>(material.Get());
  for (const engine::Ref<engine::MeshRenderer>& renderer : listSkinMesh) {
    if (engine::MeshRenderer* r = renderer.Get())
      r->SetSharedMaterial(0, look);
  }
}

}  // namespace game
