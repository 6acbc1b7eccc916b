#pragma once
// Finger: plays the steering bot's wishes as a finger on the screen would. It presses once,
// then drags horizontally so that the sideways input's target moves where the bot wants it
// (the drag maps pixels to units as the input does: sensibility per screen height), lifts
// and presses again in the middle when it reaches an edge of the screen, and lifts at the
// end. Every touch goes through the engine's input record (InjectTouch), frame by frame.

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace game {

class SwerveXInputHandler;

namespace bot {

class Finger {
 public:
  // This frame's touch: a press when the finger is up, otherwise the drag toward `wantedX`
  // (the lateral target) given the input's current target.
  void Drive(engine::InputState& input, const SwerveXInputHandler& swerve, float wantedX);
  // Lifts the finger (one frame of Ended), or nothing when it is up.
  void Lift(engine::InputState& input);
  // Forgets the finger without touching (after a level has been torn down).
  void Reset() { down_ = false; }
  [[nodiscard]] bool down() const { return down_; }
  [[nodiscard]] glm::vec2 position() const { return position_; }

 private:
  glm::vec2 position_{0.0f};
  bool down_ = false;
};

}  // namespace bot
}  // namespace game
