#pragma once
// The types of every layer up to the screens, in the host's order: what the screen tests'
// own content names, without the host above them.

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "support/layer_types.h"
#include "ui/register_screen_types.h"

namespace fs_test {

inline void RegisterTypesUpToScreens(engine::Engine& engine, engine::AssetDatabase& assets) {
  RegisterTypesUpToGame(engine, assets);
  game::RegisterScreenTypes(engine, assets);
}

}  // namespace fs_test
