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
  zone->useTurn();
  onTurn.Raise(zone->section.Get());
}

void TurnZoneHandler::Reflect(engine::Visitor& v) {
  v("onTurn", onTurn);
}

}  // namespace game
