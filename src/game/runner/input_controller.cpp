/*
 * Polls the touch each frame and turns its phase into calls on the current listener. downValid_
 * carries the state between frames: an accepted press sets it, and moves and releases are
 * forwarded while it holds.
 */
#include "game/runner/input_controller.h"

#include "engine/engine.h"
#include "game/runner/input_block_query.h"
#include "game/runner/inputs_listener.h"
#include "game/shell/core_controller.h"

namespace game {

InputController::InputController() = default;
InputController::InputController(const InputController& other) = default;
InputController::~InputController() = default;

bool InputController::Blocked(const glm::vec2& position) const {
  IInputBlockQuery* query = engine().FindSystem<IInputBlockQuery>();
  return query != nullptr && query->IsInputBlocked(position);
}

void InputController::OnUpdate() {
  const engine::Touch& touch = engine().input().touch();
  const bool touched = touch.phase != engine::TouchPhase::None;
  const glm::vec2 position = touched ? touch.position : glm::vec2(0.0f);
  const glm::vec3 point(position.x, position.y, 0.0f);
  CoreController* controller = core.Get();
  // Looked up at each event, so if the listener changes during a press, the next move or release
  // goes to the new one.
  auto listener = [controller]() -> IInputsListener* {
    return controller != nullptr ? controller->GetCurrentInputsListener() : nullptr;
  };
  if (touch.phase == engine::TouchPhase::Began && !Blocked(position)) {
    if (IInputsListener* receiver = listener())
      receiver->InputDown(point);
    // Set even when nobody listens, so a press can still steer a listener that appears while it is
    // held.
    downValid_ = true;
  } else if (touch.phase == engine::TouchPhase::Began ||
             touch.phase == engine::TouchPhase::Cancelled) {
    // A press on the interface, or a cancelled touch, ends any press still held: nothing
    // that follows may steer.
    downValid_ = false;
  } else if (downValid_) {
    if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
      if (IInputsListener* receiver = listener())
        receiver->InputMove(point);
    } else if (touch.phase == engine::TouchPhase::Ended) {
      // Cleared first, so downValid() is already false while the listener handles the release.
      downValid_ = false;
      if (IInputsListener* receiver = listener())
        receiver->InputUp();
    }
  }
}

void InputController::Reflect(engine::Visitor& v) {
  v("core", core);
}

}  // namespace game
