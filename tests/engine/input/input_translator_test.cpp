/*
 * Feeds hand-built SDL events to an InputTranslator, publishes them as a frame into an InputState,
 * and checks what that state reports about touches, keys, window changes and typed text. Metrics
 * are set first, then come the frame's events in order, then one PublishFrame, and only after that
 * is the state read. A table of scripted frames covers the touch phases, and shorter tests cover
 * the rest. The last test injects touches straight into an InputState, without a translator.
 */
#include "engine/input/input_translator.h"

#include <cstdio>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace engine {
namespace {

// The default which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL
// made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Press(int x, int y) {
  return MouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event Release(int x, int y) {
  return MouseButton(SDL_MOUSEBUTTONUP, x, y);
}
SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// Finger coordinates are fractions of the window measured from its top left, not points as for the
// mouse. With the metrics used here, (0.25, 0.25) becomes pixel (50, 300). The default touch id of
// 1 differs from SDL_MOUSE_TOUCHID, which marks fingers that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A nonzero repeat marks a key-down sent because the key is still held, not a new press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// One frame: the events that arrived during it, then what the frame must report.
struct Frame {
  // Fed in this order before a single publish; an empty list is a frame without input.
  std::vector<SDL_Event> events;
  TouchPhase phase;
  // In pixels with y pointing up. It is checked in every frame, so after a touch has ended the
  // last position must still be there.
  glm::vec2 position;
};

struct SequenceCase {
  std::string name;
  std::vector<Frame> frames;
};

// 100 x 200 points on a 200 x 400 pixel drawable: pixels = 2 * points, y flipped.
class InputTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override { translator.SetMetrics({100, 200}, {200, 400}); }
  // Runs one frame. The fixture's state carries over from call to call, and the returned copy
  // keeps this frame's values when later steps overwrite that state.
  InputState Step(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
      translator.Feed(e);
    translator.PublishFrame(state);
    return state;
  }
  InputTranslator translator;
  InputState state;
};

TEST_F(InputTranslatorTest, ReportsOnePhasePerFrameInOrder) {
  // Positions follow from the metrics: Press(10, 20) gives x = 10 * 2 = 20 and y = 400 - 20 * 2 =
  // 360. A frame can report just one phase, so when two changes arrive together the second waits
  // for the next frame: a release and a press give Ended first, then Began at the new position.
  const SequenceCase cases[] = {
      {"tap, hold and release",
       {{{Press(10, 20)}, TouchPhase::Began, {20, 360}},
        {{}, TouchPhase::Stationary, {20, 360}},
        {{Motion(15, 20)}, TouchPhase::Moved, {30, 360}},
        {{}, TouchPhase::Stationary, {30, 360}},
        {{Release(15, 20)}, TouchPhase::Ended, {30, 360}},
        {{}, TouchPhase::None, {30, 360}}}},
      {"moves within a frame merge at the latest position",
       {{{Press(0, 0), Motion(1, 0), Motion(2, 0)}, TouchPhase::Began, {0, 400}},
        {{Motion(3, 0)}, TouchPhase::Moved, {6, 400}},
        {{}, TouchPhase::Stationary, {6, 400}}}},
      {"release and press in one frame keep the ended phase",
       {{{Press(10, 10)}, TouchPhase::Began, {20, 380}},
        {{Release(10, 10), Press(50, 100)}, TouchPhase::Ended, {20, 380}},
        {{}, TouchPhase::Began, {100, 200}},
        {{}, TouchPhase::Stationary, {100, 200}}}},
      {"press and release in one frame still begin and end",
       {{{Press(5, 5), Release(5, 5)}, TouchPhase::Began, {10, 390}},
        {{}, TouchPhase::Ended, {10, 390}},
        {{}, TouchPhase::None, {10, 390}}}},
      {"motion without the button and other buttons are no touch",
       {{{Motion(5, 5), MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
         TouchPhase::None,
         {0, 0}}}},
      {"losing focus cancels a held touch",
       {{{Press(10, 10)}, TouchPhase::Began, {20, 380}},
        {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Release(10, 10)},
         TouchPhase::Cancelled,
         {20, 380}},
        {{}, TouchPhase::None, {20, 380}}}},
      {"first finger only",
       {{{Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)},
         TouchPhase::Began,
         {50, 300}},
        {{Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f)}, TouchPhase::Stationary, {50, 300}},
        {{Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)}, TouchPhase::Moved, {100, 200}},
        {{Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)}, TouchPhase::Stationary, {100, 200}},
        {{Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}, TouchPhase::Ended, {100, 200}}}},
      {"mouse events made from touches are not doubled",
       {{{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Motion(60, 100, SDL_TOUCH_MOUSEID)},
         TouchPhase::Began,
         {100, 200}},
        {{MouseButton(SDL_MOUSEBUTTONUP, 50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         TouchPhase::Stationary,
         {100, 200}}}},
      {"fingers made from the mouse are not doubled",
       {{{Press(25, 50), Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)},
         TouchPhase::Began,
         {50, 300}},
        {{Finger(SDL_FINGERUP, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)},
         TouchPhase::Stationary,
         {50, 300}}}},
  };
  for (const SequenceCase& c : cases) {
    // A new translator and state for each case, because some cases end with the touch still held
    // and one expects the position to be still (0, 0).
    InputTranslator fresh;
    fresh.SetMetrics({100, 200}, {200, 400});
    InputState frameState;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      for (const SDL_Event& e : c.frames[f].events)
        fresh.Feed(e);
      fresh.PublishFrame(frameState);
      EXPECT_EQ(frameState.touch().phase, c.frames[f].phase)
          << c.name << ", frame " << f << ": got " << TouchPhaseName(frameState.touch().phase)
          << ", expected " << TouchPhaseName(c.frames[f].phase);
      // Exact comparison works because the inputs that count are whole points or the fractions
      // 0.25 and 0.5, which floats hold exactly.
      EXPECT_EQ(frameState.touch().position, c.frames[f].position) << c.name << ", frame " << f;
    }
  }
}

TEST_F(InputTranslatorTest, DeltaFollowsTheReportedPositions) {
  EXPECT_EQ(Step({Press(10, 10)}).touch().deltaPosition, glm::vec2(0.0f));
  // From pixel (20, 380) to (40, 390): moving up the window gives a positive y delta.
  EXPECT_EQ(Step({Motion(20, 5)}).touch().deltaPosition, glm::vec2(20.0f, 10.0f));
  EXPECT_EQ(Step({}).touch().deltaPosition, glm::vec2(0.0f));
  // A finger that rests without moving still counts as touching.
  EXPECT_TRUE(state.touching());
  EXPECT_EQ(state.touchCount(), 1);
}

TEST_F(InputTranslatorTest, FlipsYAndScalesPointsToPixels) {
  EXPECT_EQ(translator.PointsToPixels({0.0f, 0.0f}), glm::vec2(0.0f, 400.0f));
  EXPECT_EQ(translator.PointsToPixels({100.0f, 200.0f}), glm::vec2(200.0f, 0.0f));
  EXPECT_EQ(translator.PointsToPixels({25.0f, 150.0f}), glm::vec2(50.0f, 100.0f));
  // The screen size reaches the state through a publish, so an empty frame is needed before
  // reading it.
  Step({});
  EXPECT_EQ(state.screenWidth(), 200);
  EXPECT_EQ(state.screenHeight(), 400);
}

TEST_F(InputTranslatorTest, BackKeyIsReportedOnReleaseForOneFrame) {
  // Pressing alone reports nothing; the key-up does, for Escape and for the Android back key
  // alike.
  EXPECT_FALSE(Step({KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)}).backReleased());
  EXPECT_TRUE(Step({KeyEvent(SDL_KEYUP, SDLK_ESCAPE)}).backReleased());
  EXPECT_FALSE(Step({}).backReleased());
  EXPECT_TRUE(Step({KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), KeyEvent(SDL_KEYUP, SDLK_AC_BACK)})
                  .backReleased());
}

TEST_F(InputTranslatorTest, KeysAreDownWhileHeldAndPressedOnTheirFirstFrame) {
  Step({KeyEvent(SDL_KEYDOWN, SDLK_a)});
  EXPECT_TRUE(state.KeyDown(Key::A));
  EXPECT_TRUE(state.KeyPressed(Key::A));
  EXPECT_FALSE(state.KeyDown(Key::B));
  // A repeated key-down must keep the key held without counting as another press.
  Step({KeyEvent(SDL_KEYDOWN, SDLK_a, /*repeat=*/1)});
  EXPECT_TRUE(state.KeyDown(Key::A));
  EXPECT_FALSE(state.KeyPressed(Key::A));
  Step({KeyEvent(SDL_KEYUP, SDLK_a)});
  EXPECT_FALSE(state.KeyDown(Key::A));
  EXPECT_TRUE(state.KeyReleased(Key::A));
  // A tap shorter than a frame still counts as pressed.
  Step({KeyEvent(SDL_KEYDOWN, SDLK_F3), KeyEvent(SDL_KEYUP, SDLK_F3)});
  EXPECT_TRUE(state.KeyPressed(Key::F3));
  EXPECT_FALSE(state.KeyDown(Key::F3));
  // Count, passed as a key, must simply read as not held.
  EXPECT_FALSE(state.KeyDown(Key::Count));
}

TEST_F(InputTranslatorTest, WindowEventsLastOneFrame) {
  // Different window events in the same frame must not replace each other.
  Step({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)});
  EXPECT_TRUE(state.focusLost());
  EXPECT_TRUE(state.resized());
  EXPECT_FALSE(state.focusGained());
  Step({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(state.focusLost());
  EXPECT_FALSE(state.resized());
  EXPECT_TRUE(state.focusGained());
}

SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event's text is a fixed-size array; snprintf cuts longer input to fit and still terminates
  // it.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  return e;
}

TEST_F(InputTranslatorTest, TypedTextKeepsItsOrderWithEditingKeysForOneFrame) {
  // Keeps the returned copy, since the next Step replaces the text in the shared state.
  const InputState typed =
      Step({TextEvent("Zo"), KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE),
            KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1), TextEvent("\xc3\xab"),
            KeyEvent(SDL_KEYDOWN, SDLK_RETURN), KeyEvent(SDL_KEYDOWN, SDLK_RETURN, 1)});
  // Backspace repeats while held; Enter ends an edit once.
  EXPECT_EQ(typed.typedText(), "Zo\b\b\xc3\xab\n");
  // The repeat that came in the same frame must not cancel the first press.
  EXPECT_TRUE(typed.KeyPressed(Key::Backspace));
  EXPECT_EQ(Step({}).typedText(), "");
  // The UI's wish for the keyboard rides along in the state it is published into.
  state.RequestTextInput(true);
  EXPECT_TRUE(Step({}).textInputWanted());
}

TEST(InputStateInjection, InjectedTouchesCarryTheirOwnDelta) {
  InputState state;
  state.InjectTouch(TouchPhase::Began, {100.0f, 50.0f});
  EXPECT_TRUE(state.touching());
  EXPECT_EQ(state.touch().deltaPosition, glm::vec2(0.0f));
  state.InjectTouch(TouchPhase::Moved, {130.0f, 40.0f});
  EXPECT_EQ(state.touch().phase, TouchPhase::Moved);
  // Measured from the previously injected position: 130 - 100 = 30 and 40 - 50 = -10.
  EXPECT_EQ(state.touch().deltaPosition, glm::vec2(30.0f, -10.0f));
  state.InjectTouch(TouchPhase::Ended, {130.0f, 40.0f});
  // Ended already counts as not touching, in the very frame that reports it.
  EXPECT_FALSE(state.touching());
  EXPECT_EQ(state.touchCount(), 0);
}

}  // namespace
}  // namespace engine
