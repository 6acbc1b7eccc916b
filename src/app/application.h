#pragma once
// Runs the game with checked options: builds the engine, loads the content (refusing to
// start on any content error), opens the player data folder, creates the scene and runs
// the frame loop.

#include "app/options.h"

namespace app {

// The process exit code: 0 after a normal run, 1 when content or the data folder is
// unusable or the bot could not play its levels, 2 when an option asks for something
// this build cannot do.
int RunApplication(const Options& options);

}  // namespace app
