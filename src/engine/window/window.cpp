/*
 * Opens an SDL window with a GL context, turns SDL events into window state and callbacks, and
 * paces the buffer swaps. Create does all the setup in the order SDL requires and hands the
 * finished handles to the Window, whose Native member releases them. PollEvents updates the size,
 * focus and minimise state, while SwapBuffers keeps a schedule in performance-counter ticks that
 * SetTargetFrameRate resets. The width limit is applied both at creation and on later size
 * changes.
 */
#include "engine/window/window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/input_translator.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

// Phones only have OpenGL ES, and browsers WebGL 2 (OpenGL ES 3.0).
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE) || defined(__EMSCRIPTEN__)
#define FS_WINDOW_GLES_ONLY 1
#else
#define FS_WINDOW_GLES_ONLY 0
#endif

#if defined(__EMSCRIPTEN__)
#define FS_WINDOW_BROWSER_PACED 1
#else
#define FS_WINDOW_BROWSER_PACED 0
#endif

namespace engine {

// Owns the SDL handles and the video subsystem's init count. The destructor deletes the context
// before its window and leaves the subsystem until last; the null checks let it clean up after a
// Create that stopped halfway.
struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Native() {
    if (context != nullptr)
      SDL_GL_DeleteContext(context);
    if (window != nullptr)
      SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// SDL reads these attributes when the window and context are created, so this must run before
// SDL_CreateWindow. They are global to SDL, hence the reset first, which drops anything an earlier
// window asked for.
void RequestContext(bool gles) {
  SDL_GL_ResetAttributes();
  if (gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#if defined(__APPLE__)
    // macOS hands out core profile contexts only when they are forward compatible.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Multisampling happens in the renderer's own target, sized by the quality level.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

}  // namespace

// Only the width is ever reduced. With a limit of 0.75, a wanted 1000 x 960 gives a widest of 960
// * 0.75 = 720 and becomes 720 x 960, while 540 x 960 passes unchanged. A limit that is zero,
// negative or NaN, or a size that is not positive, returns the input as it is.
glm::ivec2 KeepWithinAspect(glm::ivec2 wanted, float maxAspect) {
  if (!(maxAspect > 0.0f) || wanted.x <= 0 || wanted.y <= 0)
    return wanted;
  const auto widest = static_cast<int>(static_cast<float>(wanted.y) * maxAspect + 0.5f);
  return {std::max(1, std::min(wanted.x, widest)), wanted.y};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  error.clear();
  if (options.width <= 0 || options.height <= 0) {
    error = "window size " + std::to_string(options.width) + " x " +
            std::to_string(options.height) + " is not positive";
    return nullptr;
  }
  // The mouse is our finger on desktop: SDL must not turn it into touch events as well.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video (is there a display?): ") + SDL_GetError();
    return nullptr;
  }
  // Created only once the subsystem has started, because its destructor quits it. From here on
  // each early return releases whatever has been made so far.
  auto native = std::make_unique<Native>();

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable)
    flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi)
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  const bool gles = FS_WINDOW_GLES_ONLY != 0 || options.preferGles;
  RequestContext(gles);
  const glm::ivec2 size = KeepWithinAspect({options.width, options.height}, options.maxAspect);
  native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (native->window == nullptr) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  native->context = SDL_GL_CreateContext(native->window);
  if (native->context == nullptr) {
    error = std::string(gles ? "cannot create an OpenGL ES 3.0 context: "
                             : "cannot create an OpenGL 3.3 core context: ") +
            SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(native->window, native->context);

  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<Window> window(new Window(std::move(native)));
  window->gles_ = gles;
  window->maxAspect_ = options.maxAspect;
  // Adaptive vsync first (tears rather than halving the rate when a frame is late). In the
  // browser the page's animation frames pace the loop and there is no swap interval to set.
  if (FS_WINDOW_BROWSER_PACED != 0) {
    window->vsync_ = true;
  } else if (options.vsync) {
    // Plain vsync is tried only when the adaptive kind is refused; if both are, vsync_ stays false
    // and only the frame-rate pacing is left.
    window->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  window->SetTargetFrameRate(options.targetFrameRate);
  return window;
}

Window::Window(std::unique_ptr<Native> native) : native_(std::move(native)) {}

Window::~Window() = default;

void Window::PollEvents(InputTranslator* input) {
  // Set before the queue is drained, so that the first events are already converted with the
  // current sizes.
  if (input != nullptr)
    input->SetMetrics(windowSize(), drawableSize());
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        quitRequested_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // The app-level and window-level events share minimized_, so when a platform sends both
        // for one change the callback still runs once.
        if (!minimized_) {
          minimized_ = true;
          if (onMinimizedChanged)
            onMinimizedChanged(true);
        }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (minimized_) {
          minimized_ = false;
          if (onMinimizedChanged)
            onMinimizedChanged(false);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (gained != focused_) {
              focused_ = gained;
              if (onFocusChanged)
                onFocusChanged(gained);
            }
            break;
          }
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_RESTORED: {
            const bool nowMinimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            if (nowMinimized != minimized_) {
              minimized_ = nowMinimized;
              if (onMinimizedChanged)
                onMinimizedChanged(nowMinimized);
            }
            break;
          }
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A size already cut to the limit comes back unchanged from KeepWithinAspect, so the
            // size event that SetSize may cause does not start another resize.
            if (const glm::ivec2 now = windowSize(), kept = KeepWithinAspect(now, maxAspect_);
                kept != now) {
              // Too wide for the screens: back to the widest shape they are laid out for.
              // (A maximised or full-screen window cannot be resized and stays as it is.)
              SetSize(kept.x, kept.y);
            }
            if (input != nullptr)
              input->SetMetrics(windowSize(), drawableSize());
            if (onResized)
              onResized(drawableSize());
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    if (input != nullptr)
      input->Feed(event);
  }
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(native_->window);
  // A wait in the browser would block the page; its animation frames set the pace.
  if (targetFrameRate_ <= 0 || FS_WINDOW_BROWSER_PACED != 0)
    return;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // At 60 frames per second and a counter of 1,000,000 ticks per second, a period is 16,666 ticks.
  // The early return above rules out a division by zero.
  const Uint64 period = frequency / static_cast<Uint64>(targetFrameRate_);
  Uint64 now = SDL_GetPerformanceCounter();
  if (nextFrameTicks_ == 0 || now > nextFrameTicks_ + period) {
    // First frame, or far behind (a stall): restart the schedule instead of rushing.
    nextFrameTicks_ = now + period;
    return;
  }
  if (now < nextFrameTicks_) {
    // Rounded down to whole milliseconds: 5,900 ticks left at 1,000,000 per second ask for a 5 ms
    // delay.
    const Uint64 waitMs = (nextFrameTicks_ - now) * 1000 / frequency;
    if (waitMs > 0)
      SDL_Delay(static_cast<Uint32>(waitMs));
  }
  // Advances from the planned time, not from now, so rounding and small delays do not add up: a
  // frame that came 3 ms late leaves the next one a shorter wait.
  nextFrameTicks_ += period;
}

glm::ivec2 Window::windowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(native_->window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(native_->window, &w, &h);
  return {w, h};
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(native_->window, std::max(width, 1), std::max(height, 1));
}

void Window::SetTargetFrameRate(int framesPerSecond) {
  // A negative rate becomes 0, which turns pacing off. Clearing the schedule makes the next
  // SwapBuffers start afresh with the new period instead of waiting for a time planned under the
  // old one.
  targetFrameRate_ = std::clamp(framesPerSecond, 0, 1000);
  nextFrameTicks_ = 0;
}

}  // namespace engine
