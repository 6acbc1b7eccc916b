/*
 * Turns a TrueType file into a one-channel distance-field atlas plus a table of glyph quads. Load
 * reads and checks the font, takes the metrics, then either decodes a cached atlas or bakes one:
 * list the glyphs, compute or measure their fields, pack the rectangles, copy the pixels. The
 * metrics must come first, because baking uses the scale and the cached bytes do not hold it. The
 * font data stays in memory after loading, since Kerning still reads it. Lookups fall back to a
 * box glyph that is baked along with the rest but kept outside the table.
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/platform/baked_file_cache.h"
#include "engine/platform/byte_fields.h"

namespace engine::render {

// stb_truetype keeps a pointer to the bytes inside `info`, so `data` must not change or move its
// buffer once the font is initialised.
struct FontAtlas::Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

// A glyph between listing and packing. The bitmap stays empty for a glyph without ink and for one
// that was only measured; the sizes still count in the second case.
struct BakedGlyph {
  char32_t codepoint = 0;
  int glyphIndex = 0;
  int width = 0;
  int height = 0;
  int xoff = 0;  // stb's offsets: top-left of the bitmap from the pen, y down
  int yoff = 0;
  float advance = 0.0f;
  std::vector<std::uint8_t> bitmap;  // rows top-down
};

std::string Hex(char32_t c) {
  // Room for "U+", eight hex digits and the terminator; short codes are padded, so 'A' gives
  // U+0041.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// A hollow rectangle as a distance field, for characters the font lacks.
BakedGlyph MakeBoxGlyph(float pixelHeight, int spread) {
  BakedGlyph g;
  // At 48 px with spread 6 the box is 22 x 30 with a stroke of 3, its field is 34 x 42, xoff is 3
  // - 6 = -3, yoff is -36 and the advance is 22 + 6 = 28.
  const float boxWidth = std::round(pixelHeight * 0.45f);
  const float boxHeight = std::round(pixelHeight * 0.62f);
  const float stroke = std::max(1.0f, std::round(pixelHeight * 0.07f));
  g.width = static_cast<int>(boxWidth) + 2 * spread;
  g.height = static_cast<int>(boxHeight) + 2 * spread;
  g.xoff = static_cast<int>(std::round(pixelHeight * 0.06f)) - spread;
  g.yoff = -static_cast<int>(boxHeight) - spread;
  g.advance = boxWidth + std::round(pixelHeight * 0.12f);
  g.bitmap.resize(static_cast<std::size_t>(g.width * g.height));
  const float hx = boxWidth * 0.5f;
  const float hy = boxHeight * 0.5f;
  // Signed distance from a point to a rectangle centred on the origin with half sizes bx and by:
  // positive outside, negative inside.
  const auto boxDistance = [](float px, float py, float bx, float by) {
    const float dx = std::abs(px) - bx;
    const float dy = std::abs(py) - by;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f);
  };
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      // Measures from the texel's centre to the middle of the field: in a field 34 wide, column 0
      // lies at 0.5 - 17 = -16.5.
      const float px = static_cast<float>(x) + 0.5f - static_cast<float>(g.width) * 0.5f;
      const float py = static_cast<float>(y) + 0.5f - static_cast<float>(g.height) * 0.5f;
      // Intersects the outer rectangle with the outside of the inner one, so only points within
      // the stroke come out negative.
      const float ring =
          std::max(boxDistance(px, py, hx, hy), -boxDistance(px, py, hx - stroke, hy - stroke));
      // The same encoding as the font's glyphs: 128 on the edge, falling to 0 at `spread` texels
      // outside. With spread 6, the middle of a 3 px stroke (ring -1.5) gives 160.
      const float value = 128.0f - ring * (128.0f / static_cast<float>(spread));
      g.bitmap[static_cast<std::size_t>(y * g.width + x)] =
          static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
  }
  return g;
}

// The box a distance field of the glyph would fill, as stbtt_GetGlyphSDF sizes it: the
// outline's pixel box grown by the spread on every side; empty for a glyph without ink.
void MeasureField(const stbtt_fontinfo& info, float scale, int spread, BakedGlyph& g) {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&info, g.glyphIndex, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1,
                                  &y1);
  // The advance was already set by the caller, so a space still moves the pen.
  if (x0 == x1 || y0 == y1) {
    g.width = g.height = 0;
    return;
  }
  // An outline box 20 px wide with spread 6 becomes 32 wide, and its offset moves 6 px to the
  // left.
  g.width = x1 - x0 + 2 * spread;
  g.height = y1 - y0 + 2 * spread;
  g.xoff = x0 - spread;
  g.yoff = y0 - spread;
}

// Bakes every glyph on all cores: the distance fields are the slow part of start-up. Without
// `paint` the glyphs are only measured.
void BakeAll(const stbtt_fontinfo& info, float scale, int spread, bool paint,
             std::vector<BakedGlyph>& glyphs) {
  if (!paint) {
    for (BakedGlyph& g : glyphs) {
      int advance = 0;
      int bearing = 0;
      stbtt_GetGlyphHMetrics(&info, g.glyphIndex, &advance, &bearing);
      g.advance = static_cast<float>(advance) * scale;
      MeasureField(info, scale, spread, g);
    }
    return;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter hands each index to one thread, so the glyphs need no lock as long as the
    // vector is not resized meanwhile.
    for (std::size_t i = next++; i < glyphs.size(); i = next++) {
      BakedGlyph& g = glyphs[i];
      int advance = 0;
      int bearing = 0;
      stbtt_GetGlyphHMetrics(&info, g.glyphIndex, &advance, &bearing);
      g.advance = static_cast<float>(advance) * scale;
      // 128 marks the outline and each pixel of distance changes the value by 128 / spread, so the
      // field reaches 0 right at the edge of its margin.
      unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, g.glyphIndex, spread, 128,
                                             128.0f / static_cast<float>(spread), &g.width,
                                             &g.height, &g.xoff, &g.yoff);
      // No field comes back for a glyph without ink; it keeps its advance and gets an empty box.
      if (sdf == nullptr) {
        g.width = g.height = 0;
        continue;
      }
      g.bitmap.assign(sdf, sdf + static_cast<std::ptrdiff_t>(g.width) * g.height);
      stbtt_FreeSDF(sdf, nullptr);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, so at least one is assumed. The
  // calling thread does a share too, which is why the loop below starts at 1.
  const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < cores; ++t)
    threads.emplace_back(work);
  work();
  // The workers use `next` and `glyphs` by reference, so they must end before this function
  // returns; destroying an unjoined thread would also terminate the program.
  for (std::thread& t : threads)
    t.join();
}

// stb_truetype trusts the file: check that the table directory and every table it lists
// lie inside the data before handing it over, so a cut-off file is an error, not a crash.
bool TablesInside(const std::vector<unsigned char>& data, std::size_t start) {
  // Font files are big-endian. Neither reader checks bounds, so the size tests below must come
  // before the reads they cover.
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(data[at]) << 8 | data[at + 1];
  };
  const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
  if (start + 12 > data.size())
    return false;
  const std::size_t tables = u16(start + 4);
  // The directory is a 12-byte header followed by 16 bytes per table: 12 tables need 12 + 192 =
  // 204 bytes from `start`.
  if (tables == 0 || start + 12 + tables * 16 > data.size())
    return false;
  for (std::size_t t = 0; t < tables; ++t) {
    const std::size_t entry = start + 12 + t * 16;
    const std::size_t offset = u32(entry + 8);
    const std::size_t length = u32(entry + 12);
    // Offsets count from the beginning of the file, not from `start`. Testing the offset first
    // keeps the subtraction from wrapping below zero.
    if (offset > data.size() || length > data.size() - offset)
      return false;
  }
  return true;
}

// An empty file still reads successfully; OpenTrueType then rejects it for its length.
bool ReadFontFile(const std::string& path, std::vector<unsigned char>& data) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// The order matters: the offset lookup needs the first 12 bytes, the table check needs the offset,
// and stb parses the tables only after both pass. Index 0 picks the first font of a collection.
bool OpenTrueType(const std::vector<unsigned char>& data, stbtt_fontinfo& info) {
  const int offset = data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  return offset >= 0 && TablesInside(data, static_cast<std::size_t>(offset)) &&
         stbtt_InitFont(&info, data.data(), offset) != 0;
}

// A spread of at least 1 also matters to the baking code, which divides by it.
bool SizeInRange(const FontAtlasOptions& options) {
  return options.pixelHeight >= 8.0f && options.pixelHeight <= 256.0f && options.spread >= 1 &&
         options.spread <= 32;
}

// The glyphs to bake: every character of `ranges` the font has (and the space), once each.
std::vector<BakedGlyph> ListGlyphs(const stbtt_fontinfo& info,
                                   const std::vector<CodepointRange>& ranges) {
  std::vector<BakedGlyph> baked;
  for (const CodepointRange& range : ranges) {
    // The upper bound is the end of Unicode; it also ends the loop for a range whose last value is
    // the highest char32_t, where c <= last alone would never fail.
    for (char32_t c = range.first; c <= range.last && c < 0x110000; ++c) {
      const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
      // Index 0 means the font has no such character. Leaving it out lets Find answer with the
      // box; the space is kept regardless, so it has its own entry.
      if (index == 0 && c != U' ')
        continue;
      // Ranges may overlap; the first occurrence wins. The scan is linear, so the cost grows with
      // the square of the glyph count.
      if (std::any_of(baked.begin(), baked.end(),
                      [c](const BakedGlyph& g) { return g.codepoint == c; })) {
        continue;
      }
      BakedGlyph g;
      g.codepoint = c;
      g.glyphIndex = index;
      baked.push_back(std::move(g));
    }
  }
  return baked;
}

// Packs with a one-texel gap so that filtering never reaches a neighbour; returns the atlas
// height that holds every glyph, or 0 when even the highest does not.
int Pack(const std::vector<BakedGlyph>& baked, std::vector<stbrp_rect>& rects) {
  rects.assign(baked.size(), stbrp_rect{});
  for (std::size_t i = 0; i < baked.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    // The extra texel lies to the right and below, and it is not part of the glyph's own size. A
    // glyph without ink takes up a single texel.
    rects[i].w = baked[i].width + 1;
    rects[i].h = baked[i].height + 1;
  }
  // Tries 128, 256 and so on up to 4096, starting with a fresh packer each time; a later try
  // overwrites the positions of a failed one.
  for (int height = 128; height <= kMaxAtlasHeight; height *= 2) {
    std::vector<stbrp_node> nodes(kAtlasWidth);
    stbrp_context context;
    stbrp_init_target(&context, kAtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1)
      return height;
  }
  return 0;
}

// Copies the glyph's field into its place in `pixels` (kAtlasWidth wide, `height` high) and
// describes where it went.
Glyph Place(const BakedGlyph& g, const stbrp_rect& r, std::vector<std::uint8_t>& pixels,
            int height) {
  // Rows are copied one at a time because the atlas is wider than the glyph. An empty bitmap
  // copies nothing, yet the glyph is still described below.
  for (int row = 0; row < g.height && !g.bitmap.empty(); ++row) {
    std::copy_n(g.bitmap.begin() + static_cast<std::ptrdiff_t>(row) * g.width, g.width,
                pixels.begin() + static_cast<std::ptrdiff_t>(r.y + row) * kAtlasWidth + r.x);
  }
  const auto w = static_cast<float>(kAtlasWidth);
  const auto h = static_cast<float>(height);
  Glyph glyph;
  glyph.codepoint = g.codepoint;
  glyph.advance = g.advance;
  // Turns stb's downward y into upward y and moves from the top edge to the bottom: yoff -36 with
  // height 42 gives -6, which is 6 px below the baseline.
  glyph.offset = {static_cast<float>(g.xoff), -static_cast<float>(g.yoff + g.height)};
  glyph.size = {static_cast<float>(g.width), static_cast<float>(g.height)};
  // Row r.y holds the glyph's top, so the bottom-left corner samples the highest row.
  glyph.uvMin = {static_cast<float>(r.x) / w, static_cast<float>(r.y + g.height) / h};
  glyph.uvMax = {static_cast<float>(r.x + g.width) / w, static_cast<float>(r.y) / h};
  return glyph;
}

}  // namespace

std::vector<CodepointRange> FontAtlas::DefaultRanges() {
  return {
      {0x0020, 0x007E},  // ASCII
      {0x00A0, 0x00FF},  // Latin-1
      {0x0100, 0x017F},  // Latin Extended-A (Turkish ğ Ğ ı İ ş Ş among them)
      {0x0370, 0x03FF},  // Greek
      {0x0400, 0x04FF},  // Cyrillic
      {0x2013, 0x2014},  // dashes
      {0x2018, 0x201E},  // quotes
      {0x2022, 0x2022},  // bullet
      {0x2026, 0x2026},  // ellipsis
      {0x20AC, 0x20AC},  // euro
  };
}

// The constructor and destructor are defined here because the unique_ptr needs Font to be a
// complete type, and the header only declares it.
FontAtlas::FontAtlas() : font_(std::make_unique<Font>()) {}
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const FontAtlasOptions& options, Log* log,
                                           std::string& error) {
  error.clear();
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->log_ = log;
  Font& font = *atlas->font_;
  if (!ReadFontFile(options.path, font.data)) {
    error = "cannot read the font file '" + options.path + "'";
    return nullptr;
  }
  if (!OpenTrueType(font.data, font.info)) {
    error = "the font file '" + options.path + "' is not a TrueType font";
    return nullptr;
  }
  if (!SizeInRange(options)) {
    error = "font atlas size " + std::to_string(options.pixelHeight) + " px / spread " +
            std::to_string(options.spread) + " px is out of range (8..256 px, 1..32 px)";
    return nullptr;
  }
  // Runs for cached atlases as well, since Decode restores only the size, glyphs and pixels.
  atlas->ReadMetrics(options);
  std::string recipe;
  // An unpainted atlas must stay out of the cache: its recipe does not mention `paint`, so its
  // blank pixels would later be loaded as a real atlas.
  const bool cached = options.cache != nullptr && options.paint;
  if (cached) {
    recipe = atlas->Recipe(options);
    const std::optional<std::string> kept = BakedFileCache(*options.cache).Load("font", recipe);
    // Decode changes nothing when it fails, so the bake below starts from an empty table.
    if (kept && atlas->Decode(*kept))
      return atlas;
  }
  if (!atlas->Bake(options, error))
    return nullptr;
  if (cached) {
    // A failed write costs a bake next time, nothing else.
    std::string ignored;
    BakedFileCache(*options.cache).Store("font", recipe, atlas->Encode(), &ignored);
  }
  return atlas;
}

// Everything that shapes the result has to appear in this text, or a stale atlas would match. A
// change to the baking code or the byte layout does not alter it by itself, so such a change needs
// a new wording here.
std::string FontAtlas::Recipe(const FontAtlasOptions& options) const {
  const std::string_view bytes(reinterpret_cast<const char*>(font_->data.data()),
                               font_->data.size());
  std::uint32_t heightBits = 0;  // exactly: two close heights bake different atlases
  std::memcpy(&heightBits, &options.pixelHeight, sizeof heightBits);
  std::string out = fmt::format(
      "font atlas {} wide; font bytes {} hash {:016x}; height bits {:08x}; spread {}; ranges",
      kAtlasWidth, bytes.size(), BakedHash(bytes), heightBits, options.spread);
  // Default ranges are written out in full, so changing them changes the recipe; ASCII appears as
  // " 20-7e".
  for (const CodepointRange& r : options.ranges.empty() ? DefaultRanges() : options.ranges)
    out += fmt::format(" {:x}-{:x}", static_cast<std::uint32_t>(r.first),
                       static_cast<std::uint32_t>(r.last));
  return out;
}

namespace {

// GetGlyph reads these fields in the same order, so the two must change together.
void PutGlyph(std::string& out, const Glyph& g) {
  binary::Put(out, static_cast<std::uint32_t>(g.codepoint));
  for (const float f : {g.advance, g.offset.x, g.offset.y, g.size.x, g.size.y, g.uvMin.x, g.uvMin.y,
                        g.uvMax.x, g.uvMax.y})
    binary::Put(out, f);
  binary::Put(out, static_cast<std::uint8_t>(g.missing ? 1 : 0));
}

// Reading stops at the first field that fails, which can leave `g` half filled, so callers must
// drop it on false. A flag byte other than 0 or 1 counts as damage.
bool GetGlyph(std::string_view bytes, std::size_t& at, Glyph& g) {
  std::uint32_t codepoint = 0;
  std::uint8_t missing = 0;
  const bool ok = binary::Get(bytes, at, codepoint) && binary::Get(bytes, at, g.advance) &&
                  binary::Get(bytes, at, g.offset.x) && binary::Get(bytes, at, g.offset.y) &&
                  binary::Get(bytes, at, g.size.x) && binary::Get(bytes, at, g.size.y) &&
                  binary::Get(bytes, at, g.uvMin.x) && binary::Get(bytes, at, g.uvMin.y) &&
                  binary::Get(bytes, at, g.uvMax.x) && binary::Get(bytes, at, g.uvMax.y) &&
                  binary::Get(bytes, at, missing) && missing <= 1;
  g.codepoint = static_cast<char32_t>(codepoint);
  g.missing = missing == 1;
  return ok;
}

}  // namespace

std::string FontAtlas::Encode() const {
  std::string out;
  // A glyph takes 4 bytes of codepoint, 9 floats of 4 and 1 flag, 41 in all; the extra glyph is
  // the box. This only saves reallocations.
  out.reserve(16 + (glyphs_.size() + 1) * 41 + pixels_.size());
  binary::Put(out, static_cast<std::int32_t>(width_));
  binary::Put(out, static_cast<std::int32_t>(height_));
  binary::Put(out, static_cast<std::uint32_t>(glyphs_.size()));
  PutGlyph(out, box_);
  // The map has no fixed order, which is fine because Decode files each glyph under its own
  // codepoint.
  for (const auto& [codepoint, glyph] : glyphs_)
    PutGlyph(out, glyph);
  out.append(reinterpret_cast<const char*>(pixels_.data()), pixels_.size());
  return out;
}

// Reads into locals and assigns the members only after the last check, so a failure leaves the
// atlas as it was.
bool FontAtlas::Decode(std::string_view bytes) {
  std::size_t at = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t count = 0;
  Glyph box;
  if (!binary::Get(bytes, at, width) || !binary::Get(bytes, at, height) ||
      !binary::Get(bytes, at, count) || width != kAtlasWidth || height <= 0 ||
      height > kMaxAtlasHeight || !GetGlyph(bytes, at, box)) {
    return false;
  }
  std::unordered_map<char32_t, Glyph> glyphs;
  // The count comes from the stored bytes, so nothing is reserved from it; a count that is too
  // high ends at the first glyph that cannot be read.
  for (std::uint32_t i = 0; i < count; ++i) {
    Glyph g;
    if (!GetGlyph(bytes, at, g))
      return false;
    glyphs.emplace(g.codepoint, g);
  }
  const auto pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The rest must be exactly the pixels: a 1024 x 512 atlas needs 524288 bytes, no fewer and no
  // more.
  if (bytes.size() - at != pixelCount)
    return false;
  width_ = width;
  height_ = height;
  box_ = box;
  glyphs_ = std::move(glyphs);
  pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return true;
}

// Needs scale_ from ReadMetrics. A failure to fit is found before any of the atlas members are
// written.
bool FontAtlas::Bake(const FontAtlasOptions& options, std::string& error) {
  std::vector<BakedGlyph> baked =
      ListGlyphs(font_->info, options.ranges.empty() ? DefaultRanges() : options.ranges);
  BakeAll(font_->info, scale_, options.spread, options.paint, baked);
  // The box must be the last entry, because the loop below recognises it by its index.
  baked.push_back(MakeBoxGlyph(options.pixelHeight, options.spread));
  std::vector<stbrp_rect> rects;
  const int height = Pack(baked, rects);
  if (height == 0) {
    error = "the glyphs of '" + options.path + "' at " + std::to_string(options.pixelHeight) +
            " px do not fit a " + std::to_string(kAtlasWidth) + " x " +
            std::to_string(kMaxAtlasHeight) + " atlas";
    return false;
  }
  width_ = kAtlasWidth;
  height_ = height;
  // Zero means far outside an outline, so the gaps and unused areas draw nothing.
  pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height), 0);
  for (const stbrp_rect& r : rects) {
    Glyph glyph = Place(baked[static_cast<std::size_t>(r.id)], r, pixels_, height);
    if (r.id == static_cast<int>(baked.size()) - 1) {  // the box, added last
      glyph.missing = true;
      // Kept out of glyphs_, so Contains and glyphCount do not see it.
      box_ = glyph;
    } else {
      glyphs_.emplace(glyph.codepoint, glyph);
    }
  }
  return true;
}

void FontAtlas::ReadMetrics(const FontAtlasOptions& options) {
  pixelHeight_ = options.pixelHeight;
  spread_ = options.spread;
  // Scale from font units to pixels. With ascent 1900, descent -500 and no gap, 48 px gives 48 /
  // 2400 = 0.02, so the ascent is 38, the descent -10 and the line height 48.
  scale_ = stbtt_ScaleForPixelHeight(&font_->info, options.pixelHeight);
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale_;
}

const Glyph& FontAtlas::Find(char32_t codepoint) const {
  const auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end())
    return found->second;
  // The insert succeeds only the first time, which limits the warning to one per character. It
  // changes reported_ inside a const method, so concurrent calls need outside locking.
  if (reported_.insert(codepoint).second && log_ != nullptr) {
    log_->Warning("the font has no glyph for " + Hex(codepoint) + "; it is drawn as a box");
  }
  return box_;
}

bool FontAtlas::Contains(char32_t codepoint) const {
  return glyphs_.contains(codepoint);
}

// Pairs with a character drawn as the box get no kerning. The font's value is in font units, so it
// is scaled like the advances.
float FontAtlas::Kerning(char32_t left, char32_t right) const {
  if (!Contains(left) || !Contains(right))
    return 0.0f;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         scale_;
}

}  // namespace engine::render
