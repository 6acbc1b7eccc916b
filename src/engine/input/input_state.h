#pragma once
// The per-frame input record the game reads: the first touch, the back key, development
// keys and window events. The platform fills it through InputTranslator; the steering bot
// and tests write the touch themselves with InjectTouch.
//
// Positions are drawable pixels with the origin at the bottom-left and y up, the same
// space as the renderer's screen points.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase : std::uint8_t { None, Began, Moved, Stationary, Ended, Cancelled };

// "none", "began", ... for logs and test messages.
[[nodiscard]] const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  TouchPhase phase = TouchPhase::None;
  glm::vec2 position{0.0f};
  // Movement since the touch's previous frame (zero on Began).
  glm::vec2 deltaPosition{0.0f};
};

// Keys the game and the development builds look at (the keyboard is no game control on
// phones; only Back is).
enum class Key : std::uint8_t {
  Unknown,
  Escape,
  Back,  // Android's back button
  Space,
  Enter,
  Tab,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

class InputState {
 public:
  // ---- The first touch --------------------------------------------------------------
  [[nodiscard]] const Touch& touch() const { return touch_; }
  // True while a touch is down this frame (began, moved or stationary).
  [[nodiscard]] bool touching() const;
  [[nodiscard]] int touchCount() const { return touching() ? 1 : 0; }

  // Replaces this frame's first touch, as the platform would have reported it. The delta
  // is taken from the previous touch position unless the phase is Began.
  void InjectTouch(TouchPhase phase, const glm::vec2& position);

  // ---- Screen -----------------------------------------------------------------------
  [[nodiscard]] int screenWidth() const { return screenWidth_; }
  [[nodiscard]] int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // ---- Keys -------------------------------------------------------------------------
  // Escape or Android's back button was released this frame.
  [[nodiscard]] bool backReleased() const { return backReleased_; }
  [[nodiscard]] bool KeyDown(Key key) const;
  // Went down this frame (key repeat does not count).
  [[nodiscard]] bool KeyPressed(Key key) const;
  [[nodiscard]] bool KeyReleased(Key key) const;

  // ---- Text typed this frame (for the focused text field) ---------------------------
  // UTF-8 in the order typed; a backspace (key repeats included) is '\b', Enter '\n'.
  [[nodiscard]] const std::string& typedText() const { return typedText_; }
  // Replaces this frame's typed text, as the platform would have reported it.
  void InjectText(std::string_view text) { typedText_ = text; }
  // The UI asks for the on-screen keyboard (and desktop text events) while a text field
  // has the focus; the platform picks the wish up when it publishes the next frame.
  void RequestTextInput(bool wanted) { textInputWanted_ = wanted; }
  [[nodiscard]] bool textInputWanted() const { return textInputWanted_; }

  // ---- Window events of this frame --------------------------------------------------
  [[nodiscard]] bool focusLost() const { return focusLost_; }
  [[nodiscard]] bool focusGained() const { return focusGained_; }
  [[nodiscard]] bool resized() const { return resized_; }

 private:
  friend class InputTranslator;
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

  Touch touch_;
  std::string typedText_;
  bool textInputWanted_ = false;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool backReleased_ = false;
  bool focusLost_ = false;
  bool focusGained_ = false;
  bool resized_ = false;
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> pressed_{};
  std::array<bool, kKeyCount> released_{};
};

}  // namespace engine
