#pragma once
// The audio records content may name: "SoundRecipe" (content/audio/sounds/*.json) and
// "MixerDef" (content/audio/mixer.json).

namespace engine {
class AssetDatabase;
}  // namespace engine

namespace engine::audio {

void RegisterAudioRecords(AssetDatabase& assets);

}  // namespace engine::audio
