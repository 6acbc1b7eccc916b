/*
 * Gives theme followers null-tolerant access to the controller and its applied theme.
 */
#include "game/ambiance/ambiance_special_base.h"

#include "engine/engine.h"
#include "game/ambiance/ambiance_controller.h"

namespace game::Ambiance {

AmbianceController* AmbianceSpecialBase::Controller() const {
  return AmbianceController::Instance(engine());
}

const AmbianceDef* AmbianceSpecialBase::InUse() const {
  const AmbianceController* controller = Controller();
  return controller != nullptr ? controller->CurrentAmbianceToUse().Get() : nullptr;
}

// Registers Apply without running it, so the current theme needs a separate call. With no
// controller, nothing is subscribed.
void AmbianceSpecialBase::FollowChanges() {
  if (AmbianceController* controller = Controller())
    changes_ += controller->OnAmbianceChange.Add(this, [this] { Apply(); });
}

}  // namespace game::Ambiance
