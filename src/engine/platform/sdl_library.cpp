// SDL 2, loaded the first time the game calls into it.
//
// On the Linux desktop the game does not link libSDL2: SDL brings some fifty libraries
// (X11, Wayland, PulseAudio, ALSA, codecs, ...) whose loading and symbol binding cost a
// headless start more than all its content. Each SDL function the game calls is defined
// here under its own name, checked by the compiler against <SDL.h>, and forwards to the
// library, opened on first use. A run without a window, an audio device or a haptic device
// never opens it. A few queries have an answer without the library: nothing was initialised
// and no GL context is current before it is opened.

#include <SDL.h>

#if defined(FS_SDL_LOADED_ON_DEMAND)

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

std::atomic<void*> gLibrary{nullptr};

[[noreturn]] void Fail(const char* what, const char* name) {
  const char* reason = dlerror();
  std::fprintf(stderr, "fortune-sprint: cannot %s %s: %s (install SDL 2, or run --headless)\n",
               what, name, reason != nullptr ? reason : "unknown reason");
  std::fflush(stderr);
  std::abort();
}

void* Library() {
  if (void* library = gLibrary.load(std::memory_order_acquire))
    return library;
  static std::mutex opening;
  const std::lock_guard<std::mutex> lock(opening);
  if (void* library = gLibrary.load(std::memory_order_acquire))
    return library;
  // The handle is kept for the whole run, as a linked library would be.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
    Fail("load", kLibraryName);
  gLibrary.store(library, std::memory_order_release);
  return library;
}

bool Loaded() {
  return gLibrary.load(std::memory_order_acquire) != nullptr;
}

template <class Function>
Function Resolve(const char* name) {
  void* symbol = dlsym(Library(), name);
  if (symbol == nullptr)
    Fail("find", name);
  // dlsym hands out functions as data pointers; POSIX guarantees the round trip.
  return reinterpret_cast<Function>(symbol);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

}  // namespace

// Defines SDL function `name` (returning `result`, taking `params`) as a call of the
// library's own, passing `args`.
#define FS_SDL_FORWARD(result, name, params, args)                                 \
  extern "C" result SDLCALL name params {                                          \
    static const auto real = Resolve<result(SDLCALL*) params>(#name); /* NOLINT */ \
    return real args;                                                              \
  }

// Before the library is opened nothing was initialised and no context is current.
extern "C" Uint32 SDLCALL SDL_WasInit(Uint32 flags) {
  if (!Loaded())
    return 0;
  static const auto real = Resolve<Uint32(SDLCALL*)(Uint32)>("SDL_WasInit");
  return real(flags);
}

extern "C" SDL_GLContext SDLCALL SDL_GL_GetCurrentContext(void) {
  if (!Loaded())
    return nullptr;
  static const auto real = Resolve<SDL_GLContext(SDLCALL*)()>("SDL_GL_GetCurrentContext");
  return real();
}

// NOLINTBEGIN(modernize-redundant-void-arg)
FS_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
FS_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
FS_SDL_FORWARD(const char*, SDL_GetError, (void), ())
FS_SDL_FORWARD(void, SDL_free, (void* mem), (mem))
FS_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
FS_SDL_FORWARD(SDL_bool, SDL_ResetHint, (const char* name), (name))
FS_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
FS_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), ())
FS_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), ())
FS_SDL_FORWARD(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
FS_SDL_FORWARD(SDL_Locale*, SDL_GetPreferredLocales, (void), ())
FS_SDL_FORWARD(int, SDL_OpenURL, (const char* url), (url))

FS_SDL_FORWARD(SDL_Window*, SDL_CreateWindow,
               (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
FS_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
FS_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FS_SDL_FORWARD(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
FS_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
FS_SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event))
FS_SDL_FORWARD(void, SDL_StartTextInput, (void), ())
FS_SDL_FORWARD(void, SDL_StopTextInput, (void), ())

FS_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
FS_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
FS_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context),
               (window, context))
FS_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FS_SDL_FORWARD(void, SDL_GL_ResetAttributes, (void), ())
FS_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
FS_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
FS_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))

FS_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
               (const char* device, int iscapture, const SDL_AudioSpec* desired,
                SDL_AudioSpec* obtained, int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes))
FS_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
FS_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
FS_SDL_FORWARD(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
FS_SDL_FORWARD(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))
FS_SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, (void), ())

FS_SDL_FORWARD(int, SDL_NumHaptics, (void), ())
FS_SDL_FORWARD(const char*, SDL_HapticName, (int device_index), (device_index))
FS_SDL_FORWARD(SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index))
FS_SDL_FORWARD(void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
FS_SDL_FORWARD(int, SDL_HapticRumbleSupported, (SDL_Haptic * haptic), (haptic))
FS_SDL_FORWARD(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic))
FS_SDL_FORWARD(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length),
               (haptic, strength, length))
// NOLINTEND(modernize-redundant-void-arg)

#endif
