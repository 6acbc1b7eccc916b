#pragma once
// Synthesis of clips from sound recipes, done once at load (see ClipCache).

#include <memory>
#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine::audio {

// The clip `recipe` describes, named `name`. Deterministic: the same recipe gives the
// same samples bit for bit. Samples are clamped to [-1, 1]. Null, with `error` naming
// every problem (SoundRecipe::Validate), when the recipe is invalid.
[[nodiscard]] std::shared_ptr<const AudioClip> Synthesize(const SoundRecipe& recipe,
                                                          std::string name, std::string& error);

}  // namespace engine::audio
