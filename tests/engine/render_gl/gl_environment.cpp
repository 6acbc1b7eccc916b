// Keeps SDL video and the GL driver loaded for the whole test program. Windows come and go
// per test; were the driver unloaded after each, the memory it keeps for its own lifetime
// would be reported as leaks from an unknown module. A hidden GL window holds the driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

class GlDriverEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return;  // the tests skip on their own
    holder_ =
        SDL_CreateWindow("gl driver holder", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  }
  // Left running on purpose: the process ends right after the tests.
  void TearDown() override {}

 private:
  SDL_Window* holder_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GlDriverEnvironment);

}  // namespace

// SDL's D-Bus connection is only released by SDL_Quit, which would unload the driver too.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
