/*
 * Reads single pixels from CPU images and saves whole images as PNG files. Both functions check
 * the pixel buffer against width and height before indexing it: PixelAt answers transparent black
 * when the buffer is too small, while WritePng demands an exact size and reports a mismatch
 * through `error`.
 */
#include "engine/render/image.h"

#include <algorithm>

#include <stb_image_write.h>

namespace engine::render {

glm::vec4 Image::PixelAt(int x, int y) const {
  if (empty() ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return glm::vec4(0.0f);
  }
  // The empty() check has to come first, since std::clamp needs width - 1 to be at least 0.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
  error.clear();
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  if (image.empty() || image.rgba.size() != rowBytes * static_cast<std::size_t>(image.height)) {
    error = "cannot write '" + path + "': the image is empty or its size does not match its pixels";
    return false;
  }
  // stb writes the first row at the top; ours is the bottom one.
  std::vector<std::uint8_t> flipped(image.rgba.size());
  for (int y = 0; y < image.height; ++y) {
    // With height 3, source row 0 lands in row 2 and row 1 stays put.
    std::copy_n(
        image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(rowBytes),
        rowBytes,
        flipped.begin() + static_cast<std::ptrdiff_t>(image.height - 1 - y) *
                              static_cast<std::ptrdiff_t>(rowBytes));
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(),
                     static_cast<int>(rowBytes)) == 0) {
    error = "cannot write the PNG file '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine::render
