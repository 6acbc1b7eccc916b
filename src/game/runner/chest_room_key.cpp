/*
 * Raises the pick-up once, then destroys the spot's object.
 */
#include "game/runner/chest_room_key.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "toolkit/vibration_manager.h"

namespace game {

void ChestRoomKey::UseKey() {
  if (used_)
    return;
  // Set before the event, so a listener calling back in returns at once.
  used_ = true;
  onPickUpKey.Raise();
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::MEDIUM);
  engine().Destroy(&object());
}

void ChestRoomKey::Reflect(engine::Visitor& v) {
  v("onPickUpKey", onPickUpKey);
}

}  // namespace game
