// The font's atlas kept in the data folder: read back, it is the atlas a bake gives.

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/baked_file_cache.h"
#include "engine/platform/file_store.h"
#include "engine/render/font_atlas.h"

#include "support/temp_folder.h"

namespace engine::render {
namespace {

// Compares atlases loaded through a FileStore with reference bakes that use no store. Small fixes
// the options apart from the cache pointer, so the two routes differ in nothing else, and
// ExpectSameAtlas compares the results. The test's steps must stay in order, because the later
// loads rely on the file that earlier ones left in the temporary folder.
FontAtlasOptions Small(FileStore* cache) {
  FontAtlasOptions options;
  options.pixelHeight = 24.0f;
  options.spread = 3;
  options.ranges = {{0x20, 0x7E}};
  options.cache = cache;
  return options;
}

// A failed ASSERT leaves this helper but not the test that called it, so the caller carries on
// after a size mismatch.
void ExpectSameAtlas(const FontAtlas& a, const FontAtlas& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  EXPECT_TRUE(a.pixels() == b.pixels());
  EXPECT_EQ(a.glyphCount(), b.glyphCount());
  for (const char32_t c : {U'A', U'g', U'~', U'\u00e9'}) {  // é is not baked: the box
    const Glyph& x = a.Find(c);
    const Glyph& y = b.Find(c);
    EXPECT_EQ(x.advance, y.advance);
    EXPECT_EQ(x.offset, y.offset);
    EXPECT_EQ(x.size, y.size);
    EXPECT_EQ(x.uvMin, y.uvMin);
    EXPECT_EQ(x.uvMax, y.uvMax);
    EXPECT_EQ(x.missing, y.missing);
  }
  EXPECT_EQ(a.Kerning(U'A', U'V'), b.Kerning(U'A', U'V'));
  EXPECT_EQ(a.lineHeight(), b.lineHeight());
}

TEST(FontAtlasCacheTest, AKeptAtlasIsTheBakedOneAndADamagedOneIsBakedAgain) {
  std::string error;
  const auto baked = FontAtlas::Load(Small(nullptr), nullptr, error);
  ASSERT_NE(baked, nullptr) << error;

  fs_test::TempFolder temp;
  FileStore files(temp.Str());
  const std::string name = BakedFileCache::FileName("font");
  const auto first = FontAtlas::Load(Small(&files), nullptr, error);
  ASSERT_NE(first, nullptr) << error;
  ASSERT_TRUE(files.Exists(name));
  ExpectSameAtlas(*first, *baked);
  const auto kept = FontAtlas::Load(Small(&files), nullptr, error);
  ASSERT_NE(kept, nullptr) << error;
  ExpectSameAtlas(*kept, *baked);

  // Another size is another atlas, not the kept one.
  FontAtlasOptions bigger = Small(&files);
  bigger.pixelHeight = 25.0f;
  const auto other = FontAtlas::Load(bigger, nullptr, error);
  ASSERT_NE(other, nullptr) << error;
  bigger.cache = nullptr;
  ExpectSameAtlas(*other, *FontAtlas::Load(bigger, nullptr, error));

  // Loads the 24-pixel options once more, so that the file damaged below is theirs and not the
  // 25-pixel atlas's.
  ASSERT_NE(FontAtlas::Load(Small(&files), nullptr, error), nullptr);  // kept again
  std::string bytes = files.ReadText(name, BakedFileCache::kMaxFileBytes).text;
  // Flipping one bit is sure to change the byte while the file keeps its length, so the size alone
  // cannot give the damage away.
  bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 0x10);
  // The file is removed first because appending would put the damaged bytes after the good ones.
  ASSERT_TRUE(files.Remove(name, &error) && files.AppendText(name, bytes, &error)) << error;
  const auto repaired = FontAtlas::Load(Small(&files), nullptr, error);
  ASSERT_NE(repaired, nullptr) << error;
  ExpectSameAtlas(*repaired, *baked);
}

}  // namespace
}  // namespace engine::render
