/*
 * Fires each turn zone once and remembers the firing order, so that the latest ones can be
 * re-armed.
 */
#include "game/runner/turn_zone.h"

#include "engine/content/reflect.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/level/section.h"

namespace game {

void TurnZone::Reflect(engine::Visitor& v) {
  v("section", section);
}

void TurnZoneHandler::OnTriggerEnter(engine::Collider& other) {
  auto* zone = other.object().GetComponentInParent<TurnZone>();
  if (zone == nullptr || zone->isTurn())
    return;
  // Marked and recorded before the event, so listeners already find the zone counted in
  // firedCount.
  zone->useTurn();
  fired_.emplace_back(zone);
  onTurn.Raise(zone->section.Get());
}

void TurnZoneHandler::RewindTo(std::size_t count) {
  // With 5 zones fired and a count of 3, the fifth and then the fourth are re-armed.
  while (fired_.size() > count) {
    if (TurnZone* zone = fired_.back().Get())
      zone->resetTurn();
    fired_.pop_back();
  }
}

void TurnZoneHandler::Reflect(engine::Visitor& v) {
  v("onTurn", onTurn);
}

}  // namespace game
