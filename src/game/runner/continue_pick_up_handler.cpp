/*
 * Tracks the carpets under the runner as a list whose newest entry is current. Enter and exit both
 * edit the list, then leave UpdateZone to choose the zone and announce it.
 */
#include "game/runner/continue_pick_up_handler.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/physics_scene/collider.h"
#include "engine/scene/scene_object.h"
#include "game/runner/continue_pick_up_zone.h"

namespace game {

void ContinuePickUpHandler::Setup() {
  curZoneList_.clear();
  curZone_ = nullptr;
}

void ContinuePickUpHandler::Clear() {
  if (ContinuePickUpZone* current = curZone_.Get())
    current->ActiveZone(false);
  Setup();
}

void ContinuePickUpHandler::OnTriggerEnter(engine::Collider& other) {
  if (auto* zone = other.object().GetComponentInParent<ContinuePickUpZone>()) {
    curZoneList_.emplace_back(zone);
    UpdateZone();
  }
}

void ContinuePickUpHandler::OnTriggerExit(engine::Collider& other) {
  auto* zone = other.object().GetComponentInParent<ContinuePickUpZone>();
  if (zone == nullptr)
    return;
  // Done here because UpdateZone returns before switching anything off when the list is empty.
  zone->ActiveZone(false);
  auto it = std::find_if(curZoneList_.begin(), curZoneList_.end(),
                         [zone](const auto& ref) { return ref.Get() == zone; });
  if (it != curZoneList_.end())
    curZoneList_.erase(it);
  UpdateZone();
}

// Entering A then B makes B current; leaving B reports A again, while leaving A first reports B a
// second time.
void ContinuePickUpHandler::UpdateZone() {
  // Zones destroyed while the runner stood on them leave no exit behind: forget them.
  std::erase_if(curZoneList_, [](const auto& ref) { return !ref; });
  if (curZoneList_.empty()) {
    curZone_ = nullptr;
    onExitContinueItem.Raise();
    return;
  }
  // Off before on, so a zone that stays current still ends up active.
  if (ContinuePickUpZone* previous = curZone_.Get())
    previous->ActiveZone(false);
  curZone_ = curZoneList_.back();
  curZone_->ActiveZone(true);
  onEnterContinueItem.Raise(curZone_.Get());
}

void ContinuePickUpHandler::Reflect(engine::Visitor& v) {
  v("onEnterContinueItem", onEnterContinueItem);
  v("onExitContinueItem", onExitContinueItem);
}

}  // namespace game
