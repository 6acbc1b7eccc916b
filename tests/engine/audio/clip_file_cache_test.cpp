// Synthesised clips kept in the data folder: a later start reads them back bit for bit,
// and anything that does not match exactly what would be synthesised now is a miss.

#include "engine/audio/clip_file_cache.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/clip_cache.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/platform/file_store.h"
#include "support/temp_folder.h"

namespace engine::audio {
namespace {

class ClipFileCacheTest : public ::testing::Test {
 protected:
  ClipFileCacheTest() {
    log.SetStderrEnabled(false);
    SoundLayer layer;
    layer.waveform = "sine";
    recipe.layers = {layer};
    recipe.duration = 0.25f;
  }
  [[nodiscard]] std::string FilePath() const {
    return (folder / ClipFileCache::FileName("coin", ClipFileCache::RecipeText(recipe))).string();
  }
  // Rewrites the kept file through `edit`.
  void EditFile(const std::function<void(std::string&)>& edit) const {
    std::string bytes;
    {
      std::ifstream in(FilePath(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(bytes.empty());
    edit(bytes);
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // The clip a fresh cache (a later start) gives for the recipe.
  [[nodiscard]] std::shared_ptr<const AudioClip> NextStart() {
    ClipCache cache(log);
    cache.SetFileCache(&files);
    return cache.Get("audio/sounds/coin", recipe);
  }

  fs_test::TempFolder folder;
  FileStore files{folder.Str()};
  Log log;
  SoundRecipe recipe;
};

TEST_F(ClipFileCacheTest, ALaterStartReadsTheSameSamplesBack) {
  const auto first = NextStart();
  ASSERT_NE(first, nullptr);
  const ClipFileCache kept(files);
  const auto loaded = kept.Load("coin", ClipFileCache::RecipeText(recipe));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "coin");
  EXPECT_EQ(loaded->samples(), first->samples());
  EXPECT_EQ(NextStart()->samples(), first->samples());
}

// Every way a kept file can be wrong reads as a miss, and the next start synthesises the
// right sound again (and keeps it).
struct BadFile {
  const char* name;
  std::function<void(std::string&)> edit;
};

class ClipFileCacheDamageTest : public ClipFileCacheTest,
                                public ::testing::WithParamInterface<BadFile> {};

TEST_P(ClipFileCacheDamageTest, IsAMissAndTheRightSoundIsMadeAgain) {
  const auto right = NextStart();
  ASSERT_NE(right, nullptr);
  EditFile(GetParam().edit);
  const ClipFileCache kept(files);
  EXPECT_EQ(kept.Load("coin", ClipFileCache::RecipeText(recipe)), nullptr);
  EXPECT_EQ(NextStart()->samples(), right->samples());
  EXPECT_NE(kept.Load("coin", ClipFileCache::RecipeText(recipe)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, ClipFileCacheDamageTest,
    ::testing::Values(BadFile{"FlippedSample", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
                      BadFile{"Truncated", [](std::string& b) { b.resize(b.size() - 5); }},
                      BadFile{"Empty", [](std::string& b) { b.clear(); }},
                      BadFile{"OlderSynthesiser", [](std::string& b) { b[8] ^= 0x7F; }},
                      BadFile{"OtherMagic", [](std::string& b) { b[0] = 'X'; }},
                      BadFile{"OtherRecipeText", [](std::string& b) { b[17] ^= 0x01; }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ClipFileCacheTest, AnotherRecipeNeverReadsThisOnesFile) {
  ASSERT_NE(NextStart(), nullptr);
  SoundRecipe other = recipe;
  other.volume = 0.5f;
  const ClipFileCache kept(files);
  EXPECT_EQ(kept.Load("coin", ClipFileCache::RecipeText(other)), nullptr);
  std::string error;
  const auto expected = Synthesize(other, "coin", error);
  ClipCache cache(log);
  cache.SetFileCache(&files);
  EXPECT_EQ(cache.Get("audio/sounds/coin", other)->samples(), expected->samples());
}

}  // namespace
}  // namespace engine::audio
