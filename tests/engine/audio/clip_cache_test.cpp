/*
 * Tests the cache that turns sound recipes into clips, handing out one shared clip per key. The
 * fixture holds one good and one broken recipe, and a sink that captures what the cache logs.
 * Tests ask by key and recipe, or by a reference to a loaded asset, and compare the returned
 * pointers to tell a cached clip from a new one.
 */
#include "engine/audio/clip_cache.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_records.h"
#include "engine/audio/mixer_def.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine::audio {
namespace {

class ClipCacheTest : public ::testing::Test {
 protected:
  ClipCacheTest() {
    log.SetStderrEnabled(false);
    log.AddSink(&sink);
    SoundLayer layer;
    layer.waveform = "sine";
    good.layers = {layer};
    // The misspelling is what breaks this recipe; the log test expects it quoted back letter for
    // letter.
    layer.waveform = "sqaure";
    broken.layers = {layer};
  }
  // The sink is destroyed before the log, since it is declared after it, so it is detached first.
  ~ClipCacheTest() override { log.RemoveSink(&sink); }

  Log log;
  CaptureSink sink;
  ClipCache cache{log};
  SoundRecipe good;
  SoundRecipe broken;
};

TEST_F(ClipCacheTest, SynthesisesOncePerKey) {
  const auto first = cache.Get("audio/sounds/coin", good);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "coin");
  EXPECT_EQ(first->frames(), 24000u);
  EXPECT_EQ(cache.Get("audio/sounds/coin", good), first);
  EXPECT_EQ(cache.Find("audio/sounds/coin"), first);
  EXPECT_EQ(cache.Find("audio/sounds/key"), nullptr);
  EXPECT_EQ(cache.size(), 1u);

  cache.Forget("audio/sounds/coin");
  EXPECT_EQ(cache.Find("audio/sounds/coin"), nullptr);
  const auto again = cache.Get("audio/sounds/coin", good);
  ASSERT_NE(again, nullptr);
  // The first clip is still held here, so a new one cannot reuse its address: different pointers
  // prove that it was synthesised again, and the equal samples below that synthesis is repeatable.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->samples(), first->samples());
  EXPECT_EQ(first->frames(), 24000u) << "a clip handed out stays valid";
}

TEST_F(ClipCacheTest, LogsABrokenRecipeOnceWithItsName) {
  EXPECT_EQ(cache.Get("audio/sounds/broken", broken), nullptr);
  EXPECT_EQ(cache.Get("audio/sounds/broken", broken), nullptr);
  // Two failed requests, one error: the failure is remembered under its key.
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 1);
  EXPECT_EQ(sink.Count(LogLevel::Error,
                       "sound recipe 'audio/sounds/broken' cannot be synthesised: "
                       "layers[0].waveform must be one of square, sine, triangle, saw, noise, "
                       "got 'sqaure'"),
            1);
  EXPECT_NE(cache.Get("audio/sounds/fine", good), nullptr) << "one broken recipe spoils nothing";
}

TEST_F(ClipCacheTest, PlaysRecipeAssetsByReference) {
  Engine engine;
  engine.log().SetStderrEnabled(false);
  AssetDatabase assets(engine);
  RegisterAudioRecords(assets);
  const auto errors = assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content/audio");
  for (const ContentError& e : errors)
    ADD_FAILURE() << e.ToString();

  AssetRef<SoundRecipe> coin;
  ASSERT_TRUE(coin.Assign(assets.FindEntry("sounds/coin")));
  const auto clip = cache.Get(coin);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "coin");
  // A clip got by reference is kept under the asset's own name, here without the audio/ prefix of
  // the other tests.
  EXPECT_EQ(cache.Find("sounds/coin"), clip);
  EXPECT_EQ(cache.Get(AssetRef<SoundRecipe>{}), nullptr);
  EXPECT_NE(assets.FindFirst<MixerDef>(), nullptr);
}

}  // namespace
}  // namespace engine::audio
