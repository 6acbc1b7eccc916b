#pragma once
// The synthesised clips of the game, made once per recipe asset and shared by every
// source that plays them; with a file cache, kept on disk between runs as well.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/clip.h"
#include "engine/audio/clip_file_cache.h"
#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_ref.h"

namespace engine {
class Log;
}  // namespace engine

namespace engine::audio {

class ClipCache {
 public:
  // Problems with recipes are logged to `log`, which must outlive the cache.
  explicit ClipCache(Log& log) : log_(log) {}

  // Clips are looked up in (and written to) the player's data folder before (after)
  // synthesising; null stops that. `files` must outlive the cache.
  void SetFileCache(FileStore* files);

  // The clip of the recipe stored as asset `key` (its path, "audio/sounds/coin"),
  // synthesised on the first call for that key; the clip is named after the last part of
  // the path ("coin"). Later calls return the same clip whatever recipe they pass, until
  // the key is forgotten. Null when the recipe is invalid: the error, naming the asset and
  // every problem, is logged once and later calls return null without trying again.
  [[nodiscard]] std::shared_ptr<const AudioClip> Get(std::string_view key,
                                                     const SoundRecipe& recipe);
  // The same for a reference to a recipe asset. Null for an empty reference.
  [[nodiscard]] std::shared_ptr<const AudioClip> Get(const AssetRef<SoundRecipe>& recipe);

  // What the cache holds for `key` without synthesising (null when nothing, or when the
  // recipe was invalid).
  [[nodiscard]] std::shared_ptr<const AudioClip> Find(std::string_view key) const;
  // Makes the next Get synthesise `key` again (after a live reload changed the recipe).
  // Clips already handed out stay valid.
  void Forget(std::string_view key);
  void Clear() { clips_.clear(); }
  // Keys held, invalid recipes included.
  [[nodiscard]] std::size_t size() const { return clips_.size(); }

 private:
  Log& log_;
  std::optional<ClipFileCache> files_;
  bool warnedUnwritable_ = false;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine::audio
