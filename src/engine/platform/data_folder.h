#pragma once
// Where the player's data lives on this device.

#include <optional>
#include <string>

namespace engine {

// The --data-dir folder when given, else the system's per-user folder for the game (on the
// desktop under the user's data home, on phones inside the app's private storage), which the
// system creates when missing. Needs no SDL_Init. Throws std::runtime_error with a clear text
// when the override is empty or the system offers no such folder.
std::string ResolveDataFolder(std::optional<std::string> overrideDir);

}  // namespace engine
