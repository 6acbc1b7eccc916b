#pragma once
// The game's font: DejaVu Sans Bold baked once at start-up into a signed-distance atlas, so
// one texture serves sharp text at every size, with outlines, in the world and in the UI.
//
// Coverage: printable ASCII, Latin-1, Latin Extended-A (all Turkish letters), Greek,
// Cyrillic and common punctuation (dashes, quotes, ellipsis, bullet, euro). A character
// the atlas lacks is drawn as a hollow box and logged once per character.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class FileStore;
class Log;
}  // namespace engine

namespace engine::render {

inline constexpr const char* kDefaultFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Everything in pixels of the baked size, y up from the baseline.
struct Glyph {
  char32_t codepoint = 0;
  float advance = 0.0f;
  // The quad's bottom-left corner relative to the pen on the baseline, and its size.
  glm::vec2 offset{0.0f};
  glm::vec2 size{0.0f};
  // Atlas coordinates at the quad's bottom-left and top-right corners.
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  // The box drawn for characters the font lacks.
  bool missing = false;
};

struct CodepointRange {
  char32_t first;
  char32_t last;  // inclusive
};

struct FontAtlasOptions {
  std::string path = kDefaultFontPath;
  // Height from the highest ascender to the lowest descender, in atlas pixels.
  float pixelHeight = 48.0f;
  // Distance field reach beyond the glyph outline, in atlas pixels; bounds the widest
  // outline (spread / pixelHeight of the text size).
  int spread = 6;
  // Empty bakes the full game coverage (DefaultRanges).
  std::vector<CodepointRange> ranges;
  // Where the baked atlas is kept between runs (see BakedFileCache); null bakes every
  // time. Not owned.
  FileStore* cache = nullptr;
  // False measures and places every glyph exactly as a bake does but leaves the pixels
  // blank: for text that is laid out and never drawn (the UI without a renderer), which
  // then skips the distance fields, nearly all of a bake's cost. Such an atlas is not
  // kept in the cache.
  bool paint = true;
};

class FontAtlas {
 public:
  // Null with `error` naming the path when the file is missing or not a font. `log` (not
  // owned, may be null) receives the one-time notes about missing characters.
  static std::unique_ptr<FontAtlas> Load(const FontAtlasOptions& options, Log* log,
                                         std::string& error);
  [[nodiscard]] static std::vector<CodepointRange> DefaultRanges();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The glyph, or the box glyph for a character the atlas lacks (logged on first use).
  [[nodiscard]] const Glyph& Find(char32_t codepoint) const;
  [[nodiscard]] bool Contains(char32_t codepoint) const;
  // Extra advance between a pair of characters, in atlas pixels (usually negative).
  [[nodiscard]] float Kerning(char32_t left, char32_t right) const;

  [[nodiscard]] float pixelHeight() const { return pixelHeight_; }
  [[nodiscard]] float ascent() const { return ascent_; }
  [[nodiscard]] float descent() const { return descent_; }  // negative, below the baseline
  // Baseline to baseline.
  [[nodiscard]] float lineHeight() const { return lineHeight_; }
  [[nodiscard]] float spread() const { return static_cast<float>(spread_); }
  [[nodiscard]] std::size_t glyphCount() const { return glyphs_.size(); }

  // One byte per texel; 128 is the outline, higher inside. Row 0 is texture row 0.
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  struct Font;
  FontAtlas();
  // Size, scale and vertical metrics at the options' pixel height.
  void ReadMetrics(const FontAtlasOptions& options);
  // Bakes the glyphs of the options' ranges and the box into the atlas; false with `error`
  // when they do not fit.
  bool Bake(const FontAtlasOptions& options, std::string& error);
  // What the atlas is made from (the font's bytes, its size and coverage), as text.
  [[nodiscard]] std::string Recipe(const FontAtlasOptions& options) const;
  // The baked glyphs and pixels as bytes, and back (false for bytes that do not read).
  [[nodiscard]] std::string Encode() const;
  bool Decode(std::string_view bytes);

  std::unique_ptr<Font> font_;
  Log* log_ = nullptr;
  float pixelHeight_ = 0.0f;
  float scale_ = 0.0f;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineHeight_ = 0.0f;
  int spread_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph box_;
  mutable std::unordered_set<char32_t> reported_;
};

}  // namespace engine::render
