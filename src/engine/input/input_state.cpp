/*
 * Answers queries about the current frame's touch and keys, and lets a caller overwrite the touch
 * or screen size. The key queries read separate arrays for held, pressed and released, which
 * InputTranslator fills as a friend.
 */
#include "engine/input/input_state.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::None:
      return "none";
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

bool InputState::touching() const {
  return touch_.phase == TouchPhase::Began || touch_.phase == TouchPhase::Moved ||
         touch_.phase == TouchPhase::Stationary;
}

void InputState::InjectTouch(TouchPhase phase, const glm::vec2& position) {
  // None gives a zero delta just like Began. A Moved from (10, 10) to (15, 10) gives (5, 0), so
  // the delta must be taken before the position is overwritten.
  const bool continues = phase != TouchPhase::Began && phase != TouchPhase::None;
  touch_.deltaPosition = continues ? position - touch_.position : glm::vec2(0.0f);
  touch_.phase = phase;
  touch_.position = position;
}

void InputState::SetScreenSize(int width, int height) {
  screenWidth_ = width > 0 ? width : 0;
  screenHeight_ = height > 0 ? height : 0;
}

bool InputState::KeyDown(Key key) const {
  const auto i = static_cast<std::size_t>(key);
  // The range check comes first because Key::Count is a valid enumerator but one past the arrays'
  // end.
  return i < kKeyCount && down_[i];
}

bool InputState::KeyPressed(Key key) const {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyCount && pressed_[i];
}

bool InputState::KeyReleased(Key key) const {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyCount && released_[i];
}

}  // namespace engine
