/*
 * Hands an unused threshold zone to the listeners of onThresholdZone when the runner touches it,
 * and leaves the verdict to them.
 */
#include "game/runner/threshold_rich_handler.h"

#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/threshold_rich_zone.h"

namespace game {

ThresholdRichHandler::ThresholdRichHandler() = default;
ThresholdRichHandler::ThresholdRichHandler(const ThresholdRichHandler& other) = default;
ThresholdRichHandler::~ThresholdRichHandler() = default;

void ThresholdRichHandler::OnTriggerEnter(engine::Collider& other) {
  ThresholdRichZone* zone = other.object().GetComponentInParent<ThresholdRichZone>();
  // The zone is not marked here: until TryTakeThePass runs on it, another entry raises the event
  // again.
  if (zone != nullptr && !zone->isUse())
    onThresholdZone.Raise(zone);
}

void ThresholdRichHandler::Reflect(engine::Visitor& v) {
  v("onThresholdZone", onThresholdZone);
}

}  // namespace game
