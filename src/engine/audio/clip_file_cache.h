#pragma once
// Synthesised clips kept in the player's data folder ("sound-cache/<name>-<hash>.clip"),
// so a start after the first reads the music loop instead of synthesising it again.
//
// A file holds the synthesiser's version, the recipe exactly as it was synthesised (its
// JSON text, whose hash names the file), the samples and a checksum of them. A clip is
// taken from a file only when all of these match what the game would synthesise now; a
// missing, stale, torn or corrupt file reads as a miss, and the caller synthesises (never
// a wrong sound). Files are written without syncing: losing one costs a synthesis.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine {
class FileStore;
}  // namespace engine

namespace engine::audio {

class ClipFileCache {
 public:
  // The largest file read back (a 120-second recipe, the longest allowed, is 23 MB).
  static constexpr std::size_t kMaxFileBytes = 32u << 20;

  explicit ClipFileCache(FileStore& files) : files_(files) {}

  // What identifies a recipe's clip: its JSON text.
  [[nodiscard]] static std::string RecipeText(const SoundRecipe& recipe);
  // The file for the clip named `name` of a recipe with that text.
  [[nodiscard]] static std::string FileName(std::string_view name, std::string_view recipeText);

  // The clip kept for that recipe, named `name`; null on any miss.
  [[nodiscard]] std::shared_ptr<const AudioClip> Load(std::string_view name,
                                                      std::string_view recipeText) const;
  // Keeps `clip` for that recipe; false with the reason in `error` when it could not be
  // written (the game goes on: the clip is synthesised next time).
  bool Store(const AudioClip& clip, std::string_view recipeText, std::string* error) const;

 private:
  FileStore& files_;
};

}  // namespace engine::audio
