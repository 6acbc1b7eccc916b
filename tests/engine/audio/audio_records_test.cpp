/*
 * Checks how audio assets are loaded from disk through the asset database, for both the shipped
 * content and a folder written by the test. The fixture registers the audio record types first,
 * and each test then loads a folder and inspects the returned errors and the assets that can be
 * found by name. Asset names are paths relative to the loaded folder, without the .json ending.
 */
#include "engine/audio/audio_records.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/mixer_def.h"
#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "support/temp_folder.h"

namespace engine::audio {
namespace {

class AudioContent : public ::testing::Test {
 protected:
  AudioContent() {
    engine.log().SetStderrEnabled(false);
    RegisterAudioRecords(assets);
  }

  Engine engine;
  // Built from the engine, so it has to be declared after it.
  AssetDatabase assets{engine};
};

TEST_F(AudioContent, ShippedAudioLoadsCleanly) {
  const auto errors = assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content/audio");
  for (const ContentError& e : errors)
    ADD_FAILURE() << e.ToString();
  const MixerDef* mixer = assets.FindFirst<MixerDef>();
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->groups.size(), 3u);
  const SoundRecipe* music = assets.Find<SoundRecipe>("sounds/music_loop");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->layers.size(), 2u);
}

// A broken recipe or mixer in content is reported with its file and what is wrong, and the
// rest still loads.
TEST_F(AudioContent, NamesTheFileAndProblemOfBrokenAudioAssets) {
  const fs_test::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "sounds");
  folder.WriteFile("sounds/fine.json", R"({"type": "SoundRecipe", "layers": [{}]})");
  // Two faults in one layer on purpose: they are expected back as one error that lists both.
  folder.WriteFile("sounds/zap.json",
                   R"({"type": "SoundRecipe", "layers": [{"waveform": "zap", "attack": -1}]})");
  folder.WriteFile("mixer.json", R"({"type": "MixerDef", "groups": []})");
  const auto errors = assets.LoadFolder(folder.Str());
  // Two bad files give two errors, and the indexes below also fix their order: mixer.json before
  // sounds/zap.json.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].ToString(),
            "mixer.json: $: the mixer has no groups; list at least the root group");
  EXPECT_EQ(errors[1].ToString(),
            "sounds/zap.json: $: layers[0].waveform must be one of square, sine, triangle, saw, "
            "noise, got 'zap'; layers[0].attack must not be negative, got -1");
  EXPECT_NE(assets.Find<SoundRecipe>("sounds/fine"), nullptr);
}

}  // namespace
}  // namespace engine::audio
