/*
 * Remembers the latest win zone entered and lets the event's listeners open its gate or declare
 * the run won, after which further entries change nothing.
 */
#include "game/runner/win_handler.h"

#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/win_zone.h"

namespace game {

WinHandler::WinHandler() = default;
WinHandler::WinHandler(const WinHandler& other) = default;
WinHandler::~WinHandler() = default;

game::WinZone* WinHandler::LastWinZone() const {
  return lastWinZone_.Get();
}

void WinHandler::PassZone() {
  if (game::WinZone* zone = lastWinZone_.Get())
    zone->Pass();
}

void WinHandler::WinZone() {
  // A run can't be won before a zone has been entered.
  if (lastWinZone_)
    won_ = true;
}

void WinHandler::OnTriggerEnter(engine::Collider& other) {
  if (won_)
    return;
  game::WinZone* zone = other.object().GetComponentInParent<game::WinZone>();
  if (zone == nullptr)
    return;
  // State is stored before the event, so a listener can call PassZone or WinZone from its callback
  // and reach this zone.
  isWinning_ = true;
  moveActive_ = zone->moveActive;
  lastWinZone_ = zone;
  onTryPassDoor.Raise(zone);
}

void WinHandler::Reflect(engine::Visitor& v) {
  v("onTryPassDoor", onTryPassDoor);
}

}  // namespace game
