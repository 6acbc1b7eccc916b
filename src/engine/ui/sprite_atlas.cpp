#include "engine/ui/sprite_atlas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/icon_designs.h"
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
constexpr int kPanelBorder = 34;      // pixels: just past the rounded corners
constexpr int kWhitePixels = 16;

struct Painted {
  std::string name;
  IconPainter painter;
  glm::vec4 border{0.0f};
  // Texture coordinates are pulled in by this many pixels (the solid white samples its
  // middle only).
  float inset = 0.0f;
};

std::vector<Painted> PaintAll() {
  std::vector<Painted> out;
  for (const IconDesign& design : IconDesigns()) {
    Painted p{std::string(design.name), IconPainter(kIconPixels)};
    design.paint(p.painter);
    out.push_back(std::move(p));
  }
  Painted circle{"circle", IconPainter(kIconPixels)};
  circle.painter.Fill(sdf::Circle({0.5f, 0.5f}, 0.49f), glm::vec4(1.0f));
  out.push_back(std::move(circle));
  Painted panel{"rounded-panel", IconPainter(kPanelPixels)};
  panel.painter.Fill(sdf::Box({0.5f, 0.5f}, {0.495f, 0.495f}, kPanelRadius), glm::vec4(1.0f));
  panel.border = glm::vec4(static_cast<float>(kPanelBorder));
  out.push_back(std::move(panel));
  Painted white{"white", IconPainter(kWhitePixels)};
  white.painter.Fill(sdf::Box({0.5f, 0.5f}, {1.0f, 1.0f}), glm::vec4(1.0f));
  white.inset = static_cast<float>(kWhitePixels) * 0.25f;
  out.push_back(std::move(white));
  return out;
}

}  // namespace

const SpriteAtlas& SpriteAtlas::Shared() {
  static const SpriteAtlas atlas;
  return atlas;
}

SpriteAtlas::SpriteAtlas() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  // Shelves from the bottom row up, left to right.
  int x = 0;
  int y = 0;
  int shelf = 0;
  for (Painted& p : PaintAll()) {
    const int size = p.painter.size();
    const int cell = size + 2 * kPadding;
    if (x + cell > kAtlasWidth) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + cell > kAtlasHeight)
      throw std::logic_error("the UI icons do not fit their atlas");
    const std::vector<std::uint8_t> pixels = p.painter.ToRgba();
    const int left = x + kPadding;
    const int bottom = y + kPadding;
    for (int row = 0; row < size; ++row) {
      std::copy_n(
          pixels.begin() + static_cast<std::ptrdiff_t>(row) * size * 4, size * 4,
          rgba.begin() + (static_cast<std::ptrdiff_t>(bottom + row) * kAtlasWidth + left) * 4);
    }
    Sprite sprite;
    sprite.name = p.name;
    const glm::vec2 atlas(kAtlasWidth, kAtlasHeight);
    sprite.uvMin = (glm::vec2(left, bottom) + p.inset) / atlas;
    sprite.uvMax = (glm::vec2(left + size, bottom + size) - p.inset) / atlas;
    sprite.size = glm::vec2(static_cast<float>(size));
    sprite.border = p.border;
    sprites_.push_back(std::move(sprite));
    x += cell;
    shelf = std::max(shelf, cell);
  }
  std::string error;
  texture_ =
      render::Texture::Create("ui-sprites", kAtlasWidth, kAtlasHeight, std::move(rgba), error);
  if (!texture_)
    throw std::logic_error("the UI sprite atlas cannot be made: " + error);
  texture_->wrap = render::TextureWrap::Clamp;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  for (const Sprite& s : sprites_) {
    if (s.name == name)
      return &s;
  }
  return nullptr;
}

std::string SpriteAtlas::Names() const {
  std::string out;
  for (const Sprite& s : sprites_) {
    if (!out.empty())
      out += ", ";
    out += s.name;
  }
  return out;
}

}  // namespace engine::ui
