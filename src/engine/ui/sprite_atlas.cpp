/*
 * Packs icons and a few plain pieces into one fixed-size RGBA texture and finds them by name.
 * Pieces() fixes the order that layout and painting share, so index i means the same piece in its
 * result, in sprites_ and in corners_. The first lookup runs LayOut, which closes the icon list;
 * texture() lays out too, then loads the cached pixels or paints them, and keeps the finished
 * texture. These const methods fill mutable members on first use.
 */
#include "engine/ui/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/baked_file_cache.h"
#include "engine/ui/icon_painter.h"

namespace engine::ui {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
constexpr int kIconPixels = 128;
// Transparent pixels around every sprite, so filtering never reaches a neighbour.
constexpr int kPadding = 4;

constexpr int kPanelPixels = 96;
constexpr float kPanelRadius = 0.3f;  // of the panel's size
// The radius is 0.3 of 96, or 28.8 pixels, so a border of 34 keeps the curves out of the stretched
// middle, which is 96 - 68 = 28 pixels wide.
constexpr int kPanelBorder = 34;      // pixels: just past the rounded corners
constexpr int kWhitePixels = 16;

}  // namespace

struct SpriteAtlas::Piece {
  std::string_view name;
  int pixels = kIconPixels;
  void (*paint)(IconPainter& painter) = nullptr;
  glm::vec4 border{0.0f};
  // Texture coordinates are pulled in by this many pixels (the solid white samples its
  // middle only).
  float inset = 0.0f;
};

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() = default;

// Only the name views and function pointers are copied. The text of a name must stay valid until
// LayOut has copied it into a Sprite.
void SpriteAtlas::AddIcons(std::span<const IconDesign> designs) {
  if (laidOut_)
    throw std::logic_error("icons are added to the sprite atlas before it is first used");
  icons_.insert(icons_.end(), designs.begin(), designs.end());
}

// Rebuilt on each call, by LayOut and again by Paint. The result must be the same both times,
// which holds because icons_ cannot change once laidOut_ is set.
std::vector<SpriteAtlas::Piece> SpriteAtlas::Pieces() const {
  std::vector<Piece> out;
  for (const IconDesign& design : icons_)
    out.push_back({design.name, kIconPixels, design.paint});
  out.push_back({"circle", kIconPixels, [](IconPainter& p) {
                   p.Fill(sdf::Circle({0.5f, 0.5f}, 0.49f), glm::vec4(1.0f));
                 }});
  out.push_back({"rounded-panel", kPanelPixels,
                 [](IconPainter& p) {
                   p.Fill(sdf::Box({0.5f, 0.5f}, {0.495f, 0.495f}, kPanelRadius), glm::vec4(1.0f));
                 },
                 glm::vec4(static_cast<float>(kPanelBorder))});
  // The inset is 16 * 0.25 = 4 pixels a side, so only the middle 8 of the 16 pixels are sampled.
  out.push_back({"white", kWhitePixels,
                 [](IconPainter& p) {
                   p.Fill(sdf::Box({0.5f, 0.5f}, {1.0f, 1.0f}), glm::vec4(1.0f));
                 },
                 glm::vec4(0.0f), static_cast<float>(kWhitePixels) * 0.25f});
  return out;
}

void SpriteAtlas::LayOut() const {
  if (laidOut_)
    return;
  // A throw below leaves laidOut_ false with the lists half filled, so a later call has to start
  // from empty ones.
  sprites_.clear();
  corners_.clear();
  // Shelves from the bottom row up, left to right.
  int x = 0;
  int y = 0;
  int shelf = 0;
  for (const Piece& p : Pieces()) {
    const int size = p.pixels;
    // An icon takes 128 + 8 = 136 pixels, so a row holds seven (952 of 1024) and the eighth starts
    // a new shelf.
    const int cell = size + 2 * kPadding;
    if (x + cell > kAtlasWidth) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // Three icon shelves use 408 of the 512 rows, and the panel's cell of 104 just fits above
    // them. That leaves room for 20 added icons plus the circle; one more throws.
    if (y + cell > kAtlasHeight)
      throw std::logic_error("the UI icons do not fit their atlas");
    const int left = x + kPadding;
    const int bottom = y + kPadding;
    Sprite sprite;
    sprite.name = std::string(p.name);
    const glm::vec2 atlas(kAtlasWidth, kAtlasHeight);
    sprite.uvMin = (glm::vec2(left, bottom) + p.inset) / atlas;
    sprite.uvMax = (glm::vec2(left + size, bottom + size) - p.inset) / atlas;
    sprite.size = glm::vec2(static_cast<float>(size));
    sprite.border = p.border;
    sprites_.push_back(std::move(sprite));
    corners_.emplace_back(left, bottom);
    x += cell;
    shelf = std::max(shelf, cell);
  }
  laidOut_ = true;
}

// Needs LayOut to have run, since corners_ says where each piece goes. Pixels that no piece covers
// stay transparent black.
std::vector<std::uint8_t> SpriteAtlas::Paint() const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  const std::vector<Piece> pieces = Pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int size = pieces[i].pixels;
    IconPainter painter(size);
    pieces[i].paint(painter);
    const std::vector<std::uint8_t> pixels = painter.ToRgba();
    const glm::ivec2 corner = corners_[i];
    for (int row = 0; row < size; ++row) {
      // Copies one row at four bytes a pixel. For a corner at (4, 4), row 0 lands at byte (4 *
      // 1024 + 4) * 4 = 16400.
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * size * 4, size * 4,
                  rgba.begin() +
                      (static_cast<std::ptrdiff_t>(corner.y + row) * kAtlasWidth + corner.x) * 4);
    }
  }
  return rgba;
}

// The drawings themselves are code: the cache adds the build's id to this text.
std::string SpriteAtlas::Recipe() const {
  // Listing names, sizes and places makes the key change whenever an icon is added, renamed or
  // moved, so pixels kept for another layout are not matched with these coordinates. It reads
  // sprites_, so LayOut comes first.
  std::string out = fmt::format("ui sprite atlas {}x{}\n", kAtlasWidth, kAtlasHeight);
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    const Sprite& s = sprites_[i];
    out += fmt::format("{} {}px at {},{}\n", s.name, static_cast<int>(s.size.x), corners_[i].x,
                       corners_[i].y);
  }
  return out;
}

const render::Texture& SpriteAtlas::texture() const {
  if (texture_)
    return *texture_;
  // Must come before Recipe and Paint, which both read what it fills in.
  LayOut();
  constexpr std::size_t kBytes = static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight * 4;
  std::vector<std::uint8_t> rgba;
  std::string recipe;
  if (cache_ != nullptr) {
    recipe = Recipe();
    // Kept data of any other length than the full atlas counts as a miss: rgba stays empty, and
    // that is what triggers the painting below.
    const BakedFileCache cache(*cache_);
    if (std::optional<std::string> kept = cache.Load("ui-sprites", recipe);
        kept && kept->size() == kBytes) {
      rgba.resize(kBytes);
      std::memcpy(rgba.data(), kept->data(), kBytes);
    }
  }
  if (rgba.empty()) {
    rgba = Paint();
    if (cache_ != nullptr) {
      // A failed write costs a painting next time, nothing else.
      std::string ignored;
      BakedFileCache(*cache_).Store(
          "ui-sprites", recipe,
          std::string_view(reinterpret_cast<const char*>(rgba.data()), rgba.size()), &ignored);
    }
  }
  std::string error;
  texture_ =
      render::Texture::Create("ui-sprites", kAtlasWidth, kAtlasHeight, std::move(rgba), error);
  if (!texture_)
    throw std::logic_error("the UI sprite atlas cannot be made: " + error);
  texture_->wrap = render::TextureWrap::Clamp;
  return *texture_;
}

const std::vector<Sprite>& SpriteAtlas::sprites() const {
  LayOut();
  return sprites_;
}

// The first match wins and added icons come first, so an icon named "white" hides the plain piece
// of that name. The pointer stays valid as long as the atlas, because sprites_ does not change
// after layout.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
  for (const Sprite& s : sprites()) {
    if (s.name == name)
      return &s;
  }
  return nullptr;
}

std::string SpriteAtlas::Names() const {
  std::string out;
  for (const Sprite& s : sprites()) {
    if (!out.empty())
      out += ", ";
    out += s.name;
  }
  return out;
}

}  // namespace engine::ui
