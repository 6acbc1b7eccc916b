#pragma once
// Synthesis of clips from sound recipes, done once per recipe (see ClipCache).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine::audio {

// Changes whenever Synthesize gives other samples for some recipe: clips kept on disk by
// an older synthesiser are then made again (see clip_file_cache.h).
inline constexpr std::uint32_t kSynthesizerVersion = 1;

// The clip `recipe` describes, named `name`. Deterministic: the same recipe gives the
// same samples bit for bit. Samples are clamped to [-1, 1]. Null, with `error` naming
// every problem (SoundRecipe::Validate), when the recipe is invalid.
[[nodiscard]] std::shared_ptr<const AudioClip> Synthesize(const SoundRecipe& recipe,
                                                          std::string name, std::string& error);

}  // namespace engine::audio
