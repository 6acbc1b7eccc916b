#include "host/bot/finger.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "game/runner/swerve_x_input_handler.h"

namespace game::bot {

namespace {
constexpr float kEdge = 4.0f;  // pixels kept from the screen's edge
}

void Finger::Drive(engine::InputState& input, const SwerveXInputHandler& swerve, float wantedX) {
  const float width = static_cast<float>(input.screenWidth());
  const float height = static_cast<float>(input.screenHeight());
  if (!down_) {
    // A thumb in the lower middle of the screen.
    position_ = {width / 2, height * 0.3f};
    input.InjectTouch(engine::TouchPhase::Began, position_);
    down_ = true;
    return;
  }
  const float unitsPerPixel = height > 0 ? swerve.sensibility / height : 0.0f;
  const float dx = unitsPerPixel > 0 ? (wantedX - swerve.TargetWorldX()) / unitsPerPixel : 0.0f;
  const float x = std::clamp(position_.x + dx, kEdge, std::max(kEdge, width - kEdge));
  if (std::abs(x - position_.x) < 0.25f) {
    if (std::abs(dx) >= 0.25f) {
      // At the edge of the screen with further to go: lift, and press again in the middle.
      input.InjectTouch(engine::TouchPhase::Ended, position_);
      down_ = false;
      return;
    }
    input.InjectTouch(engine::TouchPhase::Stationary, position_);
    return;
  }
  position_.x = x;
  input.InjectTouch(engine::TouchPhase::Moved, position_);
}

void Finger::Lift(engine::InputState& input) {
  if (!down_)
    return;
  input.InjectTouch(engine::TouchPhase::Ended, position_);
  down_ = false;
}

}  // namespace game::bot
