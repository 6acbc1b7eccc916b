/*
 * Feeds made-up SDL events through a real window and checks what comes out as callbacks, input
 * state and the quit flag. Push fills SDL's queue, PollEvents drains it into the callbacks and an
 * InputTranslator, and PublishFrame hands the collected input to an InputState. Events left over
 * from the window's creation have to be drained first, or they would mix with the pushed ones.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_translator.h"
#include "engine/window/window.h"

namespace engine {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = 200;
    options.height = 360;
    options.vsync = false;
    std::string error;
    window = Window::Create(options, error);
    if (window == nullptr)
      GTEST_SKIP() << "no window and GL context here: " << error;
  }
  // SDL copies the event into its queue, so a local is enough. For types other than
  // SDL_WINDOWEVENT the windowEvent argument keeps its default of 0.
  void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    e.window.windowID = 0;
    SDL_PushEvent(&e);
  }
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, FocusMinimiseAndQuitReachTheCallbacksAndTheInput) {
  std::vector<std::string> calls;
  window->onFocusChanged = [&](bool focused) { calls.push_back(focused ? "focus" : "blur"); };
  window->onMinimizedChanged = [&](bool minimized) {
    calls.push_back(minimized ? "minimized" : "restored");
  };
  window->PollEvents(nullptr);  // whatever the window system sent on creation
  calls.clear();

  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);  // repeated: no second call
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  // The return to the foreground is what must report "restored" here; no window-restored event is
  // pushed.
  Push(SDL_APP_DIDENTERFOREGROUND);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  InputTranslator input;
  window->PollEvents(&input);
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "minimized", "restored", "focus"}));
  InputState state;
  input.PublishFrame(state);
  // Both flags are set because the loss and the gain arrived within the same published frame.
  EXPECT_TRUE(state.focusLost());
  EXPECT_TRUE(state.focusGained());
  EXPECT_EQ(state.screenWidth(), window->drawableSize().x);
  EXPECT_EQ(state.screenHeight(), window->drawableSize().y);

  EXPECT_FALSE(window->quitRequested());
  Push(SDL_QUIT);
  window->PollEvents(&input);
  EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowTest, DrawableAndWindowSizesAgreeWithoutHighDpi) {
  const glm::ivec2 points = window->windowSize();
  const glm::ivec2 pixels = window->drawableSize();
  EXPECT_EQ(points, glm::ivec2(200, 360));
  // On a high-DPI screen the drawable is a whole multiple larger; never smaller.
  EXPECT_GE(pixels.x, points.x);
  // Compares the aspect ratios without dividing: 400 × 720 pixels for 200 × 360 points gives
  // 144000 on both sides.
  EXPECT_EQ(pixels.x * points.y, pixels.y * points.x);
}

}  // namespace
}  // namespace engine
