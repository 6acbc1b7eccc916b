#pragma once
// Short sine sound assets made in code, for tests that check what was played.

#include <deque>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_ref.h"

namespace fs_test {

class TestSounds {
 public:
  // A sound recipe asset named `name` lasting `seconds`; it lives as long as this object.
  engine::AssetRef<engine::audio::SoundRecipe> Sound(const std::string& name,
                                                     float seconds = 0.3f) {
    return Recipe("audio/" + name, seconds);
  }
  // A recipe stored as `path`: one steady tone of `waveform` (a name the synthesizer may
  // not know) lasting `seconds`.
  engine::AssetRef<engine::audio::SoundRecipe> Recipe(const std::string& path, float seconds,
                                                      const std::string& waveform = "sine") {
    auto asset = std::make_unique<engine::RecordAsset<engine::audio::SoundRecipe>>();
    engine::audio::SoundLayer layer;
    layer.waveform = waveform;
    layer.attack = 0.001f;
    layer.sustain = 1.0f;
    layer.release = 0.001f;
    asset->value.layers = {layer};
    asset->value.duration = seconds;
    entries_.push_back(engine::AssetEntry{path, path.substr(path.rfind('/') + 1), "SoundRecipe",
                                          std::move(asset)});
    engine::AssetRef<engine::audio::SoundRecipe> ref;
    EXPECT_TRUE(ref.Assign(&entries_.back()));
    return ref;
  }

 private:
  std::deque<engine::AssetEntry> entries_;  // deque: refs keep pointing at their entries
};

}  // namespace fs_test
