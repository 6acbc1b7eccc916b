/*
 * Creates textures and serves their CPU pixels. Both factories check the size first and return
 * null with a message, so the private constructor can rely on valid sides. A painted texture
 * starts with an empty pixel buffer. Its first read through pixels() runs the painter and keeps
 * the result, while SetPixels discards a painter that has not run yet.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

namespace engine::render {
namespace {

std::atomic<std::uint64_t> gNextTextureId{1};

// Widens before multiplying, so the product is computed in size_t; 64 x 64 gives 16384.
std::size_t ByteCount(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

bool SizeProblem(const std::string& name, int width, int height, std::string& error) {
  // Cleared on success too, so a message from an earlier call does not linger.
  error.clear();
  if (width <= 0 || height <= 0 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
    error = "texture '" + name + "' has size " + std::to_string(width) + " x " +
            std::to_string(height) + "; each side must be 1.." + std::to_string(Texture::kMaxSize);
    return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height,
                                         std::vector<std::uint8_t> rgba, std::string& error) {
  if (SizeProblem(name, width, height, error))
    return nullptr;
  const std::size_t expected = ByteCount(width, height);
  if (rgba.size() != expected) {
    error = "texture '" + name + "' has " + std::to_string(rgba.size()) + " bytes, expected " +
            std::to_string(expected) + " for " + std::to_string(width) + " x " +
            std::to_string(height) + " RGBA pixels";
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::CreatePainted(std::string name, int width, int height,
                                                Painter painter, std::string& error) {
  if (SizeProblem(name, width, height, error))
    return nullptr;
  std::shared_ptr<Texture> texture(new Texture(std::move(name), width, height, {}));
  texture->painter_ = std::move(painter);
  return texture;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  if (painter_) {
    // Moved out and cleared before the call, so the painter runs once and its captures are freed
    // when this block ends.
    Painter painter = std::move(painter_);
    painter_ = nullptr;
    pixels_ = painter();
    if (pixels_.size() != ByteCount(width_, height_))
      pixels_.assign(ByteCount(width_, height_), 0);
  }
  return pixels_;
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      id_(gNextTextureId.fetch_add(1)) {}

glm::vec4 Texture::PixelAt(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Row-major index of the pixel's red byte: in a texture 4 wide, (1, 2) gives (2 * 4 + 1) * 4 =
  // 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4;
  const std::vector<std::uint8_t>& p = pixels();
  return glm::vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.0f;
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  if (rgba.size() != ByteCount(width_, height_))
    return false;
  // A painter left in place would overwrite the new pixels on the next read.
  painter_ = nullptr;
  pixels_ = std::move(rgba);
  ++revision_;
  return true;
}

}  // namespace engine::render
