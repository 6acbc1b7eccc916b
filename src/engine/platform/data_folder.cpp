#include "engine/platform/data_folder.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace engine {

std::string ResolveDataFolder(std::optional<std::string> overrideDir) {
  if (overrideDir) {
    if (overrideDir->empty()) {
      throw std::runtime_error("The data folder given with --data-dir is empty");
    }
    return std::move(*overrideDir);
  }
  const std::unique_ptr<char, decltype(&SDL_free)> path(
      SDL_GetPrefPath("Fortune Sprint", "FortuneSprint"), &SDL_free);
  if (path == nullptr) {
    throw std::runtime_error(std::string("The system offers no folder for the player's data (") +
                             SDL_GetError() + "); pass one with --data-dir");
  }
  std::string folder(path.get());
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

}  // namespace engine
