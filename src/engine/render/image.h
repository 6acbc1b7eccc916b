#pragma once
// RGBA images on the CPU: framebuffer read-backs and the PNG screenshots made from them.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  // 4 bytes per pixel, the bottom row first (GL's order).
  std::vector<std::uint8_t> rgba;

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
  // The colour at (x, y) from the bottom-left, 0..1; coordinates are clamped; transparent
  // black for an empty image.
  [[nodiscard]] glm::vec4 PixelAt(int x, int y) const;
};

// Writes `image` as a PNG (top row first, as image files expect). False with `error`
// naming the path when the image is empty or the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine::render
