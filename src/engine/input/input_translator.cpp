/*
 * Collects SDL events between frames and releases them as one InputState record per PublishFrame.
 * Feed sorts events by kind; mouse and finger handlers convert positions to pixels and go through
 * Press, Move and Release, which queue touch phases in pending_. source_ names the device that
 * owns the touch, so mouse and finger cannot both drive it. Keys, text and window flags gather in
 * members that PublishFrame copies out, and all but the held keys are then cleared.
 */
#include "engine/input/input_translator.h"

#include <algorithm>

#include <SDL.h>
#include <glm/common.hpp>

namespace engine {
namespace {

// A long stall (a debugger, a slow load) must not let the queue grow without bound; the
// oldest moves are the ones worth losing.
constexpr std::size_t kMaxPending = 64;

Key TranslateKey(SDL_Keycode code) {
  // The range mappings need the Key enumerators to stay contiguous and in this order: SDLK_c is
  // SDLK_a + 2, so it becomes Key::A + 2, which is Key::C.
  if (code >= SDLK_a && code <= SDLK_z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  }
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  }
  if (code >= SDLK_F1 && code <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  }
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

}  // namespace

void InputTranslator::SetMetrics(const glm::ivec2& windowPoints, const glm::ivec2& drawablePixels) {
  // At least 1 in each direction, so PointsToPixels never divides by a zero window size.
  windowPoints_ = glm::max(windowPoints, glm::ivec2(1));
  drawablePixels_ = glm::max(drawablePixels, glm::ivec2(1));
}

glm::vec2 InputTranslator::PointsToPixels(const glm::vec2& points) const {
  // With a 400 x 800 point window and 800 x 1600 pixels the ratio is 2, so point (100, 200)
  // becomes (200, 1600 - 400) = (200, 1200).
  const glm::vec2 ratio = glm::vec2(drawablePixels_) / glm::vec2(windowPoints_);
  return {points.x * ratio.x, static_cast<float>(drawablePixels_.y) - points.y * ratio.y};
}

glm::vec2 InputTranslator::FingerToPixels(float x, float y) const {
  return {x * static_cast<float>(drawablePixels_.x),
          (1.0f - y) * static_cast<float>(drawablePixels_.y)};
}

void InputTranslator::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
      FeedMouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      FeedFinger(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      FeedKeyboard(event);
      break;
    case SDL_WINDOWEVENT:
      FeedWindow(event);
      break;
    default:
      break;
  }
}

// The left button plays the touch; the mouse events SDL makes up from fingers are left to
// FeedFinger.
void InputTranslator::FeedMouse(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        break;
      // A click while a finger owns the touch is dropped, and its release is ignored as well
      // because source_ is not Mouse.
      if (source_ == Source::None) {
        Press(Source::Mouse, PointsToPixels({event.button.x, event.button.y}));
      }
      break;
    case SDL_MOUSEMOTION:
      // Hovering without a press is no touch, so motion counts only after Press has set the
      // source.
      if (event.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse)
        break;
      Move(PointsToPixels({event.motion.x, event.motion.y}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        break;
      if (source_ == Source::Mouse) {
        Release(TouchPhase::Ended, PointsToPixels({event.button.x, event.button.y}));
      }
      break;
    default:
      break;
  }
}

// The first finger down plays the touch until it is lifted; other fingers are ignored.
void InputTranslator::FeedFinger(const SDL_Event& event) {
  // Fingers that SDL makes up from the mouse would double the mouse's own touch.
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
    return;
  if (event.type == SDL_FINGERDOWN) {
    if (source_ == Source::None) {
      // Remembered so that motion and lifting of other fingers can be told apart from this one's.
      fingerId_ = event.tfinger.fingerId;
      Press(Source::Finger, FingerToPixels(event.tfinger.x, event.tfinger.y));
    }
    return;
  }
  if (source_ != Source::Finger || event.tfinger.fingerId != fingerId_)
    return;
  const glm::vec2 position = FingerToPixels(event.tfinger.x, event.tfinger.y);
  if (event.type == SDL_FINGERMOTION) {
    Move(position);
  } else {
    Release(TouchPhase::Ended, position);
  }
}

void InputTranslator::FeedKeyboard(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // Text editing keys repeat while held; game keys only count their first press.
      if (event.key.keysym.sym == SDLK_BACKSPACE)
        typed_ += '\b';
      // Unlike Backspace, a held Enter adds a single newline.
      if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
        typed_ += event.key.repeat == 0 ? "\n" : "";
      if (event.key.repeat == 0)
        SetKey(TranslateKey(event.key.keysym.sym), true);
      break;
    case SDL_TEXTINPUT:
      typed_ += event.text.text;
      break;
    case SDL_KEYUP: {
      const Key key = TranslateKey(event.key.keysym.sym);
      SetKey(key, false);
      // Set on any key-up of these keys, even when down_ was already cleared by a focus loss;
      // KeyReleased would stay false in that case.
      if (key == Key::Escape || key == Key::Back)
        backReleased_ = true;
      break;
    }
    default:
      break;
  }
}

void InputTranslator::FeedWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost_ = true;
      // A touch held while the game loses focus never gets its release.
      if (source_ != Source::None)
        Release(TouchPhase::Cancelled, lastPosition_);
      // Key-ups may not arrive while unfocused, so held keys are dropped here. This does not mark
      // them as released.
      down_.fill(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusGained_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      resized_ = true;
      break;
    default:
      break;
  }
}

void InputTranslator::Press(Source source, const glm::vec2& position) {
  source_ = source;
  lastPosition_ = position;
  pending_.push_back({TouchPhase::Began, position});
}

void InputTranslator::Move(const glm::vec2& position) {
  lastPosition_ = position;
  // Only neighbouring moves merge: Began, Moved to 10, Moved to 20 leaves Began, Moved to 20. A
  // move never merges across a press or release, which keeps the order of phases.
  if (!pending_.empty() && pending_.back().phase == TouchPhase::Moved) {
    pending_.back().position = position;
    return;
  }
  pending_.push_back({TouchPhase::Moved, position});
  if (pending_.size() > kMaxPending) {
    // The entry just pushed is a Moved, so the search always finds one. Began, Ended and Cancelled
    // entries are never dropped, since losing one would break the press and release sequence.
    const auto move = std::find_if(pending_.begin(), pending_.end(), [](const PhaseEntry& e) {
      return e.phase == TouchPhase::Moved;
    });
    pending_.erase(move);
  }
}

void InputTranslator::Release(TouchPhase phase, const glm::vec2& position) {
  // Frees the touch for the next press from either device, while phases already queued are still
  // reported.
  source_ = Source::None;
  lastPosition_ = position;
  pending_.push_back({phase, position});
}

void InputTranslator::SetKey(Key key, bool down) {
  const auto i = static_cast<std::size_t>(key);
  // Unmapped keys all become Unknown and would otherwise share one slot.
  if (key == Key::Unknown || i >= down_.size())
    return;
  // Edges are recorded apart from the held state, so a key tapped between two publishes shows as
  // both pressed and released, though down_ ends up false.
  if (down && !down_[i])
    pressed_[i] = true;
  if (!down && down_[i])
    released_[i] = true;
  down_[i] = down;
}

void InputTranslator::FollowTextInputWish(bool wanted) {
  if (wanted == textInputOn_)
    return;
  // Recorded before the video check, so without video the same wish is not looked at again each
  // frame.
  textInputOn_ = wanted;
  // Without video there is no text input to switch (tests feed events by hand).
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    return;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void InputTranslator::PublishFrame(InputState& state) {
  FollowTextInputWish(state.textInputWanted());
  state.typedText_ = std::move(typed_);
  // A moved-from string has unspecified contents, so it is emptied explicitly before the next
  // frame's text.
  typed_.clear();
  // Taken from the translator's own last report rather than from state, so a touch injected into
  // the state does not disturb the delta.
  const glm::vec2 previous = reportedPosition_;
  // One queued phase leaves per frame, so a tap queued as Began and Ended takes two frames. With
  // the queue empty, a touch that is down turns Stationary, and an Ended or Cancelled one turns
  // None on the following frame.
  if (!pending_.empty()) {
    reportedPhase_ = pending_.front().phase;
    reportedPosition_ = pending_.front().position;
    pending_.pop_front();
  } else if (reportedPhase_ == TouchPhase::Began || reportedPhase_ == TouchPhase::Moved ||
             reportedPhase_ == TouchPhase::Stationary) {
    reportedPhase_ = TouchPhase::Stationary;
  } else {
    reportedPhase_ = TouchPhase::None;
  }
  state.touch_.phase = reportedPhase_;
  state.touch_.position = reportedPosition_;
  // Ended and Cancelled still carry the last bit of movement. Stationary comes out as zero because
  // the reported position did not change.
  state.touch_.deltaPosition =
      (reportedPhase_ == TouchPhase::Began || reportedPhase_ == TouchPhase::None)
          ? glm::vec2(0.0f)
          : reportedPosition_ - previous;

  state.SetScreenSize(drawablePixels_.x, drawablePixels_.y);
  state.down_ = down_;
  state.pressed_ = pressed_;
  state.released_ = released_;
  state.backReleased_ = backReleased_;
  state.focusLost_ = focusLost_;
  state.focusGained_ = focusGained_;
  state.resized_ = resized_;
  // The edges and flags last for one published frame; down_ is kept because it describes keys
  // still held.
  pressed_.fill(false);
  released_.fill(false);
  backReleased_ = false;
  focusLost_ = false;
  focusGained_ = false;
  resized_ = false;
}

}  // namespace engine
