#pragma once
// Turns SDL events into the per-frame InputState. The left mouse button plays the first
// finger on desktop; on phones the first SDL finger is the touch. Needs no window, so tests
// feed it synthetic events.
//
// Each frame reports one touch phase, in the order things happened: a release and a new
// press within one frame come out as Ended on this frame and Began on the next, never
// lost. Moves between two reports are merged into one Moved at the latest position.
//
// Typed text (SDL text events, backspace and Enter) is collected for the frame; SDL's
// text input (the on-screen keyboard on phones) is switched on and off as the published
// state asks (InputState::RequestTextInput).

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/input_state.h"

union SDL_Event;

namespace engine {

class InputTranslator {
 public:
  // The window's size in points (SDL's event coordinates) and its drawable size in pixels.
  // Until this is called both count as 1 x 1.
  void SetMetrics(const glm::ivec2& windowPoints, const glm::ivec2& drawablePixels);
  // SDL window coordinates (points, origin top-left, y down) to game pixels (origin
  // bottom-left, y up).
  [[nodiscard]] glm::vec2 PointsToPixels(const glm::vec2& points) const;

  void Feed(const SDL_Event& event);
  // Writes the next frame's record into `state` and starts collecting the frame after it.
  void PublishFrame(InputState& state);

 private:
  enum class Source : std::uint8_t { None, Mouse, Finger };
  struct PhaseEntry {
    TouchPhase phase;
    glm::vec2 position;
  };

  // SDL finger coordinates (0..1 of the window, y down) to game pixels.
  [[nodiscard]] glm::vec2 FingerToPixels(float x, float y) const;
  // Feed by the kind of event.
  void FeedMouse(const SDL_Event& event);
  void FeedFinger(const SDL_Event& event);
  void FeedKeyboard(const SDL_Event& event);
  void FeedWindow(const SDL_Event& event);
  void Press(Source source, const glm::vec2& position);
  void Move(const glm::vec2& position);
  void Release(TouchPhase phase, const glm::vec2& position);
  void SetKey(Key key, bool down);
  // Follows the UI's wish for text input (SDL_StartTextInput / SDL_StopTextInput).
  void FollowTextInputWish(bool wanted);

  glm::ivec2 windowPoints_{1, 1};
  glm::ivec2 drawablePixels_{1, 1};

  // The touch as the events left it.
  Source source_ = Source::None;
  std::int64_t fingerId_ = 0;
  glm::vec2 lastPosition_{0.0f};
  std::deque<PhaseEntry> pending_;

  // What the published record carries between frames.
  TouchPhase reportedPhase_ = TouchPhase::None;
  glm::vec2 reportedPosition_{0.0f};

  std::array<bool, static_cast<std::size_t>(Key::Count)> down_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> pressed_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> released_{};
  std::string typed_;
  bool textInputOn_ = false;
  bool backReleased_ = false;
  bool focusLost_ = false;
  bool focusGained_ = false;
  bool resized_ = false;
};

}  // namespace engine
