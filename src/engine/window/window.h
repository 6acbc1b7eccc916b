#pragma once
// The game window with its GL context: OpenGL 3.3 core on desktop, OpenGL ES 3.0 on
// Android and iOS. The game draws in drawable PIXELS (origin bottom-left, y up); window
// points only matter for SDL's event coordinates, which the input translator converts.
//
// Never created in headless runs: nothing of SDL video or GL is touched until Create.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class InputTranslator;

struct WindowOptions {
  std::string title = "Fortune Sprint";
  // Window size in points; portrait phone proportions by default.
  int width = 540;
  int height = 960;
  bool resizable = true;
  // Ask for a full-resolution drawable on high-DPI screens.
  bool highDpi = true;
  // Synchronise swaps with the display where the driver allows it.
  bool vsync = true;
  // Swaps are paced (SDL_Delay) to at most this many frames per second; 0 paces nothing.
  int targetFrameRate = 60;
  // Hidden windows still have a working context (tests, offscreen screenshots).
  bool hidden = false;
  // Ask for an OpenGL ES 3.0 context on desktop too (phones always get one).
  bool preferGles = false;
  // The widest shape (width / height) the window may take; 0 leaves it free. The game's
  // screens are laid out for phones and tablets, 9:21 to 3:4: a window asked for, or
  // resized to, something wider is narrowed to this shape at the same height.
  float maxAspect = 0.0f;
};

// The window size (points) `wanted` becomes under `maxAspect` (see WindowOptions).
[[nodiscard]] glm::ivec2 KeepWithinAspect(glm::ivec2 wanted, float maxAspect);

class Window {
 public:
  // The window and a current GL context, or null with `error` saying what failed (no
  // display, no suitable GL context, bad size).
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending SDL event: quit requests, focus and minimise changes (to the
  // callbacks below), size changes; then hands each event to `input` (when not null) with
  // up-to-date window metrics.
  void PollEvents(InputTranslator* input);

  // Presents the frame, then waits out the rest of the frame period when the target
  // frame rate is not reached by vsync alone.
  void SwapBuffers();

  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  [[nodiscard]] glm::ivec2 windowSize() const;    // points
  [[nodiscard]] glm::ivec2 drawableSize() const;  // pixels
  // Resizes the window (points). The new drawable size is seen after the next PollEvents.
  void SetSize(int width, int height);

  [[nodiscard]] bool focused() const { return focused_; }
  [[nodiscard]] bool minimized() const { return minimized_; }
  [[nodiscard]] bool isGles() const { return gles_; }
  [[nodiscard]] bool vsyncEnabled() const { return vsync_; }
  [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond);

  // Called from PollEvents. The application routes these to its pause handling.
  std::function<void(bool focused)> onFocusChanged;
  std::function<void(bool minimized)> onMinimizedChanged;
  std::function<void(glm::ivec2 drawablePixels)> onResized;

 private:
  struct Native;
  explicit Window(std::unique_ptr<Native> native);

  std::unique_ptr<Native> native_;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  bool gles_ = false;
  bool vsync_ = false;
  int targetFrameRate_ = 60;
  float maxAspect_ = 0.0f;
  // Performance-counter time at which the next frame may be presented.
  unsigned long long nextFrameTicks_ = 0;
};

}  // namespace engine
