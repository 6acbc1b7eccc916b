#pragma once
// The back key (escape on the desktop) as the platform reports it: released in the next
// frame, then gone the frame after.

#include <SDL2/SDL.h>

#include "engine/engine.h"
#include "engine/input/input_translator.h"

namespace game::testing {

inline void PressBack(engine::Engine& engine, engine::InputTranslator& keys) {
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.sym = SDLK_ESCAPE;
  keys.Feed(up);
  keys.PublishFrame(engine.input());
  engine.RunFrame();
  keys.PublishFrame(engine.input());
}

}  // namespace game::testing
