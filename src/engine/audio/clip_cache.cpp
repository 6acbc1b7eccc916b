/*
 * Answers a request for a sound from the map in memory, then from the file cache when one is set,
 * then from the synthesiser, whose result is offered to the file cache. The outcome goes into the
 * map under the full key, while the file cache and the clip use only the key's last part. Once a
 * key is in the map the slower steps are skipped until it is erased.
 */
#include "engine/audio/clip_cache.h"

#include <fmt/format.h>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine::audio {

std::shared_ptr<const AudioClip> ClipCache::Get(std::string_view key, const SoundRecipe& recipe) {
  if (auto it = clips_.find(key); it != clips_.end())
    return it->second;
  const std::size_t slash = key.rfind('/');
  std::string name(slash == std::string_view::npos ? key : key.substr(slash + 1));
  std::string recipeText;
  if (files_) {
    recipeText = ClipFileCache::RecipeText(recipe);
    if (std::shared_ptr<const AudioClip> kept = files_->Load(name, recipeText)) {
      clips_.emplace(std::string(key), kept);
      return kept;
    }
  }
  std::string error;
  std::shared_ptr<const AudioClip> clip = Synthesize(recipe, std::move(name), error);
  // A failed Store still leaves a usable clip, so it only warns, and only once per cache object.
  if (clip == nullptr) {
    log_.Error(fmt::format("sound recipe '{}' cannot be synthesised: {}", key, error));
  } else if (files_ && !files_->Store(*clip, recipeText, &error) && !warnedUnwritable_) {
    warnedUnwritable_ = true;
    log_.Warning("synthesised sounds are not kept for the next start: " + error);
  }
  // Null is stored as well; this entry is what stops a second attempt.
  clips_.emplace(std::string(key), clip);
  return clip;
}

void ClipCache::SetFileCache(FileStore* files) {
  if (files == nullptr) {
    files_.reset();
  } else {
    files_.emplace(*files);
  }
}

std::shared_ptr<const AudioClip> ClipCache::Get(const AssetRef<SoundRecipe>& recipe) {
  if (!recipe)
    return nullptr;
  return Get(recipe.entry()->path, *recipe);
}

std::shared_ptr<const AudioClip> ClipCache::Find(std::string_view key) const {
  auto it = clips_.find(key);
  return it == clips_.end() ? nullptr : it->second;
}

void ClipCache::Forget(std::string_view key) {
  if (auto it = clips_.find(key); it != clips_.end())
    clips_.erase(it);
}

}  // namespace engine::audio
