// Pictures kept between runs: a hit gives back exactly what was kept, and anything that does
// not match what would be painted now reads as a miss.

#include "engine/platform/baked_file_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/file_store.h"

#include "support/temp_folder.h"

namespace engine {
namespace {

std::string Bytes() {
  std::string out;
  for (int i = 0; i < 1000; ++i)
    out.push_back(static_cast<char>(i * 37));
  return out;
}

TEST(BakedFileCacheTest, KeptBytesComeBackForTheSameRecipeAndBuildOnly) {
  fs_test::TempFolder temp;
  FileStore files(temp.Str());
  const BakedFileCache cache(files, "build-a");
  EXPECT_FALSE(cache.Load("atlas", "recipe 1"));  // nothing kept yet
  std::string error;
  ASSERT_TRUE(cache.Store("atlas", "recipe 1", Bytes(), &error)) << error;
  EXPECT_EQ(cache.Load("atlas", "recipe 1"), Bytes());
  EXPECT_FALSE(cache.Load("atlas", "recipe 2"));                             // another recipe
  EXPECT_FALSE(BakedFileCache(files, "build-b").Load("atlas", "recipe 1"));  // another build
  EXPECT_FALSE(cache.Load("font", "recipe 1"));                              // another entry
  // A new recipe replaces the entry rather than piling up beside it.
  ASSERT_TRUE(cache.Store("atlas", "recipe 2", "new", &error)) << error;
  EXPECT_EQ(cache.Load("atlas", "recipe 2"), "new");
  EXPECT_FALSE(cache.Load("atlas", "recipe 1"));
}

TEST(BakedFileCacheTest, TornOrAlteredFilesAreMisses) {
  fs_test::TempFolder temp;
  FileStore files(temp.Str());
  const BakedFileCache cache(files, "build-a");
  std::string error;
  ASSERT_TRUE(cache.Store("atlas", "recipe", Bytes(), &error)) << error;
  const std::string name = BakedFileCache::FileName("atlas");
  const std::string good = files.ReadText(name, BakedFileCache::kMaxFileBytes).text;
  ASSERT_FALSE(good.empty());
  auto rewrite = [&](const std::string& bytes) {
    ASSERT_TRUE(files.Remove(name, &error)) << error;
    ASSERT_TRUE(files.AppendText(name, bytes, &error)) << error;
  };
  std::string flipped = good;
  flipped[flipped.size() - 10] = static_cast<char>(flipped[flipped.size() - 10] ^ 0x40);
  const std::string cases[] = {
      flipped,                          // a changed pixel
      good.substr(0, good.size() - 1),  // torn at the end
      good.substr(0, 20),               // torn in the key
      good + "x",                       // longer than it says
      "not a cache file at all",        // something else under the name
      std::string(),                    // empty
  };
  for (const std::string& bytes : cases) {
    rewrite(bytes);
    EXPECT_FALSE(cache.Load("atlas", "recipe")) << bytes.size() << " bytes";
  }
  rewrite(good);
  EXPECT_EQ(cache.Load("atlas", "recipe"), Bytes());
}

TEST(BakedFileCacheTest, ABuildWithoutAnIdKeepsNothing) {
  fs_test::TempFolder temp;
  FileStore files(temp.Str());
  const BakedFileCache cache(files, "");
  std::string error;
  EXPECT_TRUE(cache.Store("atlas", "recipe", Bytes(), &error));
  EXPECT_FALSE(files.Exists(BakedFileCache::FileName("atlas")));
  EXPECT_FALSE(cache.Load("atlas", "recipe"));
  // The test program itself records one, as the game does.
  EXPECT_FALSE(ProgramBuildId().empty());
}

}  // namespace
}  // namespace engine
