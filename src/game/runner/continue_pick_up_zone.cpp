#include "game/runner/continue_pick_up_zone.h"

#include "engine/content/reflect.h"

namespace game {

void ContinuePickUpZone::ActiveZone(bool active) {
  active_ = active;
  engine::MeshRenderer* renderer = mesh.Get();
  if (renderer == nullptr)
    return;
  const auto& material = active ? activeMat : normMat;
  // Authored materials are shared assets that renderers may use as they are.
  renderer->SetSharedMaterial(0, const_cast<engine::render::Material*>(material.Get()));
}

void ContinuePickUpZone::Reflect(engine::Visitor& v) {
  v("typeItem", typeItem);
  v("mesh", mesh);
  v("normMat", normMat);
  v("activeMat", activeMat);
}

}  // namespace game
