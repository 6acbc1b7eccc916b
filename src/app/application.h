#pragma once
// Runs the game with checked options: locks the player data folder (or, with --no-save,
// copies it aside), builds the engine, loads the content (refusing to start on any content
// error), opens the data folder, creates the scene and runs the frame loop.

#include "app/options.h"

namespace app {

// The process exit code: 0 after a normal run, 1 when content or the data folder is
// unusable or in use by another instance (without --no-save) or the bot could not play its
// levels, 2 when an option asks for something this build cannot do.
int RunApplication(const Options& options);

}  // namespace app
