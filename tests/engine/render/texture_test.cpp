/*
 * Checks textures in memory: the size rules at creation, replacing pixels, pictures painted on
 * demand, the generators and the records that pick a generator by name. Pixels are four bytes
 * each, red, green, blue and alpha, and PixelAt returns them as floats from 0 to 1 with row 0 at
 * the bottom. A painted texture keeps a function until its pixels are first read, so creation can
 * succeed long before the picture is computed. The tests read everything back through PixelAt or
 * pixels() and need no window.
 */
#include "engine/render/texture.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/texture_generators.h"

namespace engine::render {
namespace {

using ::testing::HasSubstr;

// Measures across all four channels, so a wrong alpha fails a comparison just as a wrong colour
// does.
float Distance(const glm::vec4& a, const glm::vec4& b) {
  return glm::distance(a, b);
}

TEST(Texture, CreateChecksSizeAndPixelCount) {
  std::string error;
  // 2 * 3 pixels of four bytes make the 24 bytes passed.
  EXPECT_NE(Texture::Create("ok", 2, 3, std::vector<std::uint8_t>(24), error), nullptr);
  EXPECT_EQ(error, "");
  EXPECT_EQ(Texture::Create("flat", 0, 3, {}, error), nullptr);
  EXPECT_THAT(error, HasSubstr("'flat' has size 0 x 3"));
  // The byte count is right for 5000 x 1, so only the side length can be the reason for the
  // refusal.
  EXPECT_EQ(Texture::Create("huge", 5000, 1, std::vector<std::uint8_t>(20000), error), nullptr);
  EXPECT_EQ(Texture::Create("short", 2, 2, std::vector<std::uint8_t>(15), error), nullptr);
  EXPECT_THAT(error, HasSubstr("15 bytes, expected 16"));
}

TEST(Texture, SetPixelsKeepsTheSizeAndBumpsTheRevision) {
  std::string error;
  auto t = Texture::Create("t", 1, 1, {1, 2, 3, 4}, error);
  auto other = Texture::Create("u", 1, 1, {1, 2, 3, 4}, error);
  EXPECT_NE(t->id(), other->id());
  const auto revision = t->revision();
  // Three bytes do not fill one pixel. The refused call must leave the revision alone, because the
  // revision stands for a change of content.
  EXPECT_FALSE(t->SetPixels({1, 2, 3}));
  EXPECT_EQ(t->revision(), revision);
  EXPECT_TRUE(t->SetPixels({255, 0, 0, 255}));
  EXPECT_EQ(t->revision(), revision + 1);
  EXPECT_EQ(t->PixelAt(0, 0), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(t->PixelAt(-5, 9), t->PixelAt(0, 0));  // clamped
}

TEST(Texture, PaintedTextureRunsItsPainterOnceOnFirstRead) {
  int runs = 0;
  std::string error;
  auto t = Texture::CreatePainted(
      "late", 2, 1,
      [&runs] {
        ++runs;
        return std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255};
      },
      error);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->painted());
  EXPECT_EQ(runs, 0);
  // This read runs the painter; the pixels() call after it must use the stored result, which the
  // count of one run confirms.
  EXPECT_EQ(t->PixelAt(1, 0), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(t->pixels().size(), 8u);
  EXPECT_TRUE(t->painted());
  EXPECT_EQ(runs, 1);
  // A painter that returns the wrong count gives a blank picture of the right size.
  auto bad = Texture::CreatePainted(
      "bad", 2, 2, [] { return std::vector<std::uint8_t>(3); }, error);
  // The wrong count shows only when the painter runs, after creation has succeeded, so the read
  // falls back to 2 * 2 * 4 = 16 zero bytes.
  EXPECT_EQ(bad->pixels(), std::vector<std::uint8_t>(16, 0));
  // Pixels set before the first read win over the painter.
  auto set = Texture::CreatePainted(
      "set", 1, 1, [] { return std::vector<std::uint8_t>(4, 9); }, error);
  EXPECT_TRUE(set->SetPixels({1, 2, 3, 4}));
  // The outer parentheses keep the commas inside the braces from being taken as macro arguments.
  EXPECT_EQ(set->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // The size is checked at creation, before any painting, so a bad one gives null at once.
  EXPECT_EQ(Texture::CreatePainted(
                "flat", 0, 1, [] { return std::vector<std::uint8_t>(); }, error),
            nullptr);
  EXPECT_THAT(error, HasSubstr("'flat' has size 0 x 1"));
}

// The generators paint on first read: what they were given must be kept by value, so a
// texture read long after its settings are gone is the one asked for.
TEST(TextureGenerators, PaintLateFromTheirOwnCopyOfTheSettings) {
  std::shared_ptr<Texture> late;
  std::vector<std::uint8_t> now;
  {
    SkyPanoramaSettings settings;
    settings.cloudAmount = 0.8f;
    settings.seed = 21;
    late = MakeSkyPanorama(32, 16, settings);
    now = MakeSkyPanorama(32, 16, settings)->pixels();
    // Changed after `late` was made but before it is read: a painter that kept a reference would
    // paint a red zenith and differ from `now`.
    settings.zenithColor = glm::vec4(1, 0, 0, 1);
  }
  EXPECT_EQ(late->pixels(), now);
  std::shared_ptr<Texture> checker;
  {
    const glm::vec4 a(1, 0, 0, 1), b(0, 0, 1, 1);
    checker = MakeChecker(4, 4, 2, a, b);
  }
  EXPECT_EQ(checker->PixelAt(0, 0), glm::vec4(1, 0, 0, 1));
  // Two cells across 4 pixels are 2 pixels each, so column 3 is in the second cell.
  EXPECT_EQ(checker->PixelAt(3, 0), glm::vec4(0, 0, 1, 1));
}

TEST(TextureGenerators, GradientRunsFromBottomToTop) {
  const glm::vec4 bottom(1.0f, 0.0f, 0.0f, 1.0f);
  const glm::vec4 top(0.0f, 0.0f, 1.0f, 1.0f);
  const auto t = MakeVerticalGradient(2, 64, bottom, top);
  EXPECT_LT(Distance(t->PixelAt(0, 0), bottom), 0.03f);
  EXPECT_LT(Distance(t->PixelAt(1, 63), top), 0.03f);
  // Blue rises from bottom to top. Equal neighbours are allowed, since rounding to bytes can give
  // two rows the same value.
  for (int y = 1; y < 64; ++y)
    EXPECT_GE(t->PixelAt(0, y).z, t->PixelAt(0, y - 1).z);
  EXPECT_EQ(t->wrap, TextureWrap::Clamp);
}

TEST(TextureGenerators, CheckerAlternatesCells) {
  const glm::vec4 a(1.0f), b(0.0f, 0.0f, 0.0f, 1.0f);
  const auto t = MakeChecker(8, 8, 4, a, b);  // cells of 2 x 2 pixels
  EXPECT_EQ(t->PixelAt(0, 0), a);
  EXPECT_EQ(t->PixelAt(1, 1), a);
  // Pixel (2, 0) is in cell (1, 0), whose odd sum gives b; pixel (2, 2) is in cell (1, 1), whose
  // even sum gives a.
  EXPECT_EQ(t->PixelAt(2, 0), b);
  EXPECT_EQ(t->PixelAt(0, 2), b);
  EXPECT_EQ(t->PixelAt(2, 2), a);
}

TEST(TextureGenerators, NoiseIsSeededSmoothAndTiles) {
  const glm::vec4 low(0.0f, 0.0f, 0.0f, 1.0f), high(1.0f);
  const auto a = MakeNoise(64, 64, 4, 11, low, high);
  const auto b = MakeNoise(64, 64, 4, 11, low, high);
  const auto c = MakeNoise(64, 64, 4, 12, low, high);
  EXPECT_EQ(a->pixels(), b->pixels());
  EXPECT_NE(a->pixels(), c->pixels());
  // `seam` is the largest jump between opposite edges, `spread` the largest between horizontal
  // neighbours, and `lo` and `hi` bound the values. Without the range check a flat picture would
  // pass as smooth.
  float seam = 0.0f;
  float spread = 0.0f;
  float lo = 1.0f, hi = 0.0f;
  for (int y = 0; y < 64; ++y) {
    seam = std::max(seam, std::abs(a->PixelAt(0, y).x - a->PixelAt(63, y).x));
    // Here y serves as the column, which works because the picture is square.
    seam = std::max(seam, std::abs(a->PixelAt(y, 0).x - a->PixelAt(y, 63).x));
    for (int x = 1; x < 64; ++x) {
      spread = std::max(spread, std::abs(a->PixelAt(x, y).x - a->PixelAt(x - 1, y).x));
      lo = std::min(lo, a->PixelAt(x, y).x);
      hi = std::max(hi, a->PixelAt(x, y).x);
    }
  }
  // Neighbours (across the wrap as well) differ far less than the noise's range.
  EXPECT_GT(hi - lo, 0.3f);
  EXPECT_LT(spread, 0.12f);
  EXPECT_LT(seam, 0.12f);
}

TEST(TextureGenerators, GlowFadesFromCentreToEdge) {
  // Both colours are white and differ only in alpha, so alpha alone measures the fade.
  const glm::vec4 centre(1.0f), edge(1.0f, 1.0f, 1.0f, 0.0f);
  const auto t = MakeRadialGlow(32, centre, edge, 2.0f);
  EXPECT_GT(t->PixelAt(16, 16).w, 0.9f);
  EXPECT_LT(t->PixelAt(0, 0).w, 0.01f);
  EXPECT_LT(t->PixelAt(16, 0).w, 0.05f);
  // The two samples lie 4 and 10 pixels from the centre.
  EXPECT_GT(t->PixelAt(16, 12).w, t->PixelAt(16, 6).w);
}

TEST(TextureGenerators, SkyPanoramaGoesFromGroundThroughHorizonToZenith) {
  SkyPanoramaSettings s;
  s.sunDirection = glm::vec3(0.0f);
  s.cloudAmount = 0.0f;
  const auto t = MakeSkyPanorama(64, 256, s);
  EXPECT_LT(Distance(t->PixelAt(10, 255), s.zenithColor), 0.05f);
  // Row 128 of 256 is half way up, where the horizon lies.
  EXPECT_LT(Distance(t->PixelAt(10, 128), s.horizonColor), 0.05f);
  EXPECT_LT(Distance(t->PixelAt(10, 0), s.groundColor), 0.05f);

  // A sun brightens the sky around its direction (+z is column 0).
  s.sunDirection = {0.0f, 0.2f, 1.0f};
  const auto sunny = MakeSkyPanorama(64, 256, s);
  // With 256 rows for 180 degrees, row 144 is 16 rows or 11.25 degrees above the horizon, close to
  // the sun's atan(0.2), about 11.3 degrees. Column 32 of 64 is half way round, facing away from
  // the sun, and must hardly change.
  EXPECT_GT(sunny->PixelAt(0, 144).x, t->PixelAt(0, 144).x + 0.05f);
  EXPECT_NEAR(sunny->PixelAt(32, 144).x, t->PixelAt(32, 144).x, 0.02f);
}

TEST(TextureRecords, BuildTheNamedKindWithItsSampling) {
  TextureRecord record;
  record.name = "lanes";
  record.kind = "checker";
  record.width = 4;
  record.height = 4;
  record.cells = 2;
  record.wrap = "clamp";
  record.filter = "nearest";
  record.mipmaps = false;
  std::string error;
  const auto t = BuildTexture(record, error);
  ASSERT_NE(t, nullptr) << error;
  EXPECT_EQ(t->name(), "lanes");
  EXPECT_EQ(t->wrap, TextureWrap::Clamp);
  EXPECT_EQ(t->filter, TextureFilter::Nearest);
  EXPECT_FALSE(t->mipmaps);

  for (const char* kind : {"gradient", "noise", "glow", "sky"}) {
    // Only the kind is set, so the record's default values must be enough to build each of these.
    TextureRecord r;
    r.kind = kind;
    EXPECT_NE(BuildTexture(r, error), nullptr) << kind << ": " << error;
  }
  // The record built a texture before, so the unknown filter name is the only cause of this
  // failure.
  record.filter = "cubic";
  EXPECT_EQ(BuildTexture(record, error), nullptr);
  EXPECT_THAT(error, HasSubstr("filter 'cubic'"));
}

}  // namespace
}  // namespace engine::render
