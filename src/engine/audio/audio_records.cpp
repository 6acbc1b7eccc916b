/*
 * Registers the audio records with the asset database under the type names that content files use
 * to refer to them.
 */
#include "engine/audio/audio_records.h"

#include "engine/audio/mixer_def.h"
#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_database.h"

namespace engine::audio {

void RegisterAudioRecords(AssetDatabase& assets) {
  assets.RegisterRecord<SoundRecipe>("SoundRecipe");
  assets.RegisterRecord<MixerDef>("MixerDef");
}

}  // namespace engine::audio
