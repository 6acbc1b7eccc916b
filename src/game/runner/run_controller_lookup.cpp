/*
 * Searches the component's own object and its parents first, so a controller above it wins over
 * the scene-wide search.
 */
#include "game/runner/run_controller_lookup.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shell/core_controller.h"

namespace game {

CoreController* FindRunController(const engine::Component& component) {
  if (auto* above = component.object().GetComponentInParent<CoreController>())
    return above;
  return component.engine().FindObjectOfType<CoreController>();
}

}  // namespace game
