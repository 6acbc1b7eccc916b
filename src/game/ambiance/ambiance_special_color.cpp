/*
 * Points renderer slots at the controller's shared special materials. Both components look the
 * material up by id, check the slot against the renderer's material count and then assign it. The
 * single version handles one slot; the array version first gathers valid pairs and assigns them at
 * the end. Neither subscribes to theme changes here.
 */
#include "game/ambiance/ambiance_special_color.h"

#include <utility>

#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "game/ambiance/ambiance_controller.h"

namespace game::Ambiance {

void AmbianceSpecialColor::Apply() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  const AmbianceController* controller = Controller();
  if (renderer == nullptr || controller == nullptr)
    return;
  engine::render::Material* material = controller->GetSpecialMat(id, allowFlip);
  if (material == nullptr) {
    engine().log().Error("AmbianceSpecialColor failed to find special material id " + id, this);
    return;
  }
  // A slot past the renderer's would add an empty one and change nothing on screen.
  if (matIdx < 0 || static_cast<std::size_t>(matIdx) >= renderer->materialCount()) {
    engine().log().Error(
        "AmbianceSpecialColor has no material slot " + std::to_string(matIdx) + " on its renderer",
        this);
    return;
  }
  renderer->SetSharedMaterial(static_cast<std::size_t>(matIdx), material);
}

void AmbianceSpecialColor::Reflect(engine::Visitor& v) {
  AmbianceSpecialBase::Reflect(v);
  v("id", id);
  v("matIdx", matIdx);
  v("allowFlip", allowFlip);
}

void AmbianceSpecialColorArray::Apply() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  const AmbianceController* controller = Controller();
  if (renderer == nullptr || controller == nullptr)
    return;
  // Assignments wait here until every id has been resolved, so a missing material in the last
  // entry still leaves all slots untouched.
  std::vector<std::pair<std::size_t, engine::render::Material*>> slots;
  for (const MaterialOverride& entry : ids) {
    // Passing false means array entries never take the mirrored copy, whatever the controller's
    // Flip says.
    engine::render::Material* material = controller->GetSpecialMat(entry.specialMatId, false);
    if (material == nullptr) {
      engine().log().Error(
          "AmbianceSpecialColorArray failed to find special material id " + entry.specialMatId,
          this);
      return;
    }
    const std::size_t count = renderer->materialCount();
    // Unlike a missing material, a bad slot index drops only its own entry and the rest are still
    // assigned.
    if (entry.rendererIdx >= 0 && static_cast<std::size_t>(entry.rendererIdx) < count) {
      slots.emplace_back(static_cast<std::size_t>(entry.rendererIdx), material);
    } else {
      // The count is made signed before subtracting: a renderer with 2 slots reports max index 1,
      // and one with none reports -1 instead of wrapping round.
      engine().log().Error("AmbianceSpecialColorArray failed to set material at index " +
                               std::to_string(entry.rendererIdx) + ", renderer max index is " +
                               std::to_string(static_cast<long long>(count) - 1),
                           this);
    }
  }
  // Runs in list order, so when two entries name the same slot the later one wins.
  for (const auto& [slot, material] : slots)
    renderer->SetSharedMaterial(slot, material);
}

void AmbianceSpecialColorArray::Reflect(engine::Visitor& v) {
  AmbianceSpecialBase::Reflect(v);
  v("ids", ids);
}

}  // namespace game::Ambiance
