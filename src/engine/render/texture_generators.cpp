/*
 * Turns colour functions and content records into textures. Each Make function wraps its formula
 * in a lambda of (u, v) and gives it to Generate, which returns a texture whose painter calls that
 * lambda once per pixel on first read. BuildTexture checks a record, picks the generator for its
 * kind and then applies the record's wrap, name, filter and mipmaps. The noise helpers keep no
 * state, so the same seed and arguments give the same picture.
 */
#include "engine/render/texture_generators.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979323846f;

int ClampSize(int size) {
  return std::clamp(size, 1, Texture::kMaxSize);
}

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A width x height texture of colour(u, v) sampled at pixel centres, u and v in (0, 1)
// from the bottom-left, painted when its pixels are first read. `colour` keeps copies of
// everything it uses.
std::shared_ptr<Texture> Generate(std::string name, int width, int height,
                                  std::function<glm::vec4(float u, float v)> colour) {
  width = ClampSize(width);
  height = ClampSize(height);
  // Captures the clamped sizes, so the byte count matches the one Texture::pixels() checks.
  auto paint = [width, height, colour = std::move(colour)] {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 4);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
      // The half-pixel offset samples centres: a height of 4 gives v = 0.125, 0.375, 0.625 and
      // 0.875.
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      for (int x = 0; x < width; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
        const glm::vec4 c = colour(u, v);
        pixels[i++] = ToByte(c.x);
        pixels[i++] = ToByte(c.y);
        pixels[i++] = ToByte(c.z);
        pixels[i++] = ToByte(c.w);
      }
    }
    return pixels;
  };
  // Never read: the sizes are already clamped into the accepted range, so creation cannot be
  // refused and callers use the result without a null check.
  std::string error;
  return Texture::CreatePainted(std::move(name), width, height, std::move(paint), error);
}

// Scrambles a lattice point and seed into 32 bits. Unsigned overflow wraps by definition, and the
// shifts carry high bits down into the low 16 that ValueNoise uses.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Tileable value noise in [0, 1]: the lattice wraps every `period` cells.
float ValueNoise(float x, float y, int period, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // The remainder keeps the sign of its operand, so negatives are shifted up: with period 8, cell
  // -1 becomes 7 and cell 8 becomes 0. The last cell therefore blends into the first. `period`
  // must be at least 1.
  const auto wrap = [period](float c) {
    const int i = static_cast<int>(c) % period;
    return static_cast<std::uint32_t>(i < 0 ? i + period : i);
  };
  const std::uint32_t x0 = wrap(fx), x1 = wrap(fx + 1.0f);
  const std::uint32_t y0 = wrap(fy), y1 = wrap(fy + 1.0f);
  const auto corner = [seed](std::uint32_t cx, std::uint32_t cy) {
    return static_cast<float>(Hash(cx, cy, seed) & 0xffffu) / 65535.0f;
  };
  float tx = x - fx;
  float ty = y - fy;
  // Smoothstep easing has zero slope at both ends, which hides creases along the lattice lines;
  // 0.25 becomes 0.15625.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = glm::mix(corner(x0, y0), corner(x1, y0), tx);
  const float b = glm::mix(corner(x0, y1), corner(x1, y1), tx);
  return glm::mix(a, b, ty);
}

// Three octaves, each tiling with the texture.
float Fractal(float u, float v, int cells, std::uint32_t seed) {
  // The weights 0.5, 0.25 and 0.125 add up to 0.875, and dividing by that total brings the result
  // back to 0..1. Periods double as whole numbers (6, 12, 24), which keeps each octave tiling, and
  // the seed offset gives each its own lattice values.
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  int period = cells;
  for (int octave = 0; octave < 3; ++octave) {
    sum += weight * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                               period, seed + static_cast<std::uint32_t>(octave) * 101u);
    total += weight;
    weight *= 0.5f;
    period *= 2;
  }
  return sum / total;
}

}  // namespace

std::shared_ptr<Texture> MakeVerticalGradient(int width, int height, const glm::vec4& bottom,
                                              const glm::vec4& top) {
  auto texture = Generate("gradient", width, height,
                          [bottom, top](float, float v) { return glm::mix(bottom, top, v); });
  // With repeat, linear filtering would blend the top row into the bottom row at the edges.
  texture->wrap = TextureWrap::Clamp;
  return texture;
}

std::shared_ptr<Texture> MakeChecker(int width, int height, int cells, const glm::vec4& first,
                                     const glm::vec4& second) {
  cells = std::max(cells, 1);
  return Generate("checker", width, height, [cells, first, second](float u, float v) {
    // Truncation gives the square's column and row: with 8 cells, u = 0.3 and v = 0.15 give 2 and
    // 1, an odd sum, so `second`. An even count also alternates across the seam when the texture
    // repeats.
    const int cx = static_cast<int>(u * static_cast<float>(cells));
    const int cy = static_cast<int>(v * static_cast<float>(cells));
    return (cx + cy) % 2 == 0 ? first : second;
  });
}

std::shared_ptr<Texture> MakeNoise(int width, int height, int cells, std::uint32_t seed,
                                   const glm::vec4& low, const glm::vec4& high) {
  cells = std::max(cells, 1);
  return Generate("noise", width, height, [cells, seed, low, high](float u, float v) {
    return glm::mix(low, high, Fractal(u, v, cells, seed));
  });
}

std::shared_ptr<Texture> MakeRadialGlow(int size, const glm::vec4& centre, const glm::vec4& edge,
                                        float falloff) {
  // A falloff of 0 would make pow(0, 0) = 1 and paint the border in the centre colour.
  falloff = std::max(falloff, 0.1f);
  auto texture = Generate("glow", size, size, [falloff, centre, edge](float u, float v) {
    // Distance is 1 at the middle of each side and would reach about 1.41 in the corners; the cap
    // keeps the base of pow from going negative. Halfway out with falloff 2, `centre` has a weight
    // of 0.25.
    const float d = std::min(glm::length(glm::vec2(u, v) - 0.5f) * 2.0f, 1.0f);
    return glm::mix(edge, centre, std::pow(1.0f - d, falloff));
  });
  texture->wrap = TextureWrap::Clamp;
  return texture;
}

std::shared_ptr<Texture> MakeSkyPanorama(int width, int height,
                                         const SkyPanoramaSettings& settings) {
  const float sunLength = glm::length(settings.sunDirection);
  // Guards the division; a zero length also switches the sun off in the painter below.
  const glm::vec3 sun = sunLength > 0.0f ? settings.sunDirection / sunLength : glm::vec3(0.0f);
  const float clouds = std::clamp(settings.cloudAmount, 0.0f, 1.0f);
  auto texture =
      Generate("sky", width, height, [settings, sun, sunLength, clouds](float u, float v) {
        const float azimuth = u * 2.0f * kPi;
        const float elevation = (v - 0.5f) * kPi;
        const glm::vec3 dir(std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                            std::cos(azimuth) * std::cos(elevation));
        glm::vec4 c;
        if (elevation >= 0.0f) {
          // An exponent below 1 leaves the horizon colour quickly: at 45 degrees the zenith colour
          // already has a weight of about 0.66.
          c = glm::mix(settings.horizonColor, settings.zenithColor,
                       std::pow(elevation / (0.5f * kPi), 0.6f));
          // Soft clouds in a band above the horizon, thinning toward the zenith.
          const float band = std::exp(-elevation * 3.0f);
          // u spans all 6 cells so the clouds meet at the horizontal seam; v is halved, which
          // makes them taller in the image.
          const float n = Fractal(u, v * 0.5f, 6, settings.seed);
          // More cloud lowers the noise level where cover begins, from 0.55 toward 0.30; the final
          // factor makes an amount of 0 fully clear.
          const float cover = glm::smoothstep(0.55f - 0.25f * clouds, 0.8f, n) * band * clouds;
          c = glm::mix(c, glm::vec4(1.0f), cover * 0.8f);
        } else {
          // Negated because pow of a negative base with a fractional exponent is not a number.
          c = glm::mix(settings.horizonColor, settings.groundColor,
                       std::pow(-elevation / (0.5f * kPi), 0.5f));
        }
        if (sunLength > 0.0f) {
          // Without the floor at 0, the even powers below would add a second glow opposite the
          // sun.
          const float facing = std::max(glm::dot(dir, sun), 0.0f);
          // A wide halo plus a tight disc, together 2.5 when looking straight at the sun; the min
          // below caps the sum.
          const float glow = std::pow(facing, 24.0f) * 0.5f + std::pow(facing, 600.0f) * 2.0f;
          c += settings.sunColor * glow;
        }
        // Adding sunColor changed alpha as well, so it is reset to opaque.
        c.w = 1.0f;
        return glm::min(c, glm::vec4(1.0f));
      });
  texture->wrap = TextureWrap::Repeat;
  return texture;
}

std::shared_ptr<Texture> BuildTexture(const TextureRecord& record, std::string& error) {
  error.clear();
  if (!record.wrap.empty() && record.wrap != "repeat" && record.wrap != "clamp") {
    error = "texture '" + record.name + "': wrap '" + record.wrap + "' is not one of repeat, clamp";
    return nullptr;
  }
  TextureFilter filter = TextureFilter::Linear;
  // Unlike wrap, an empty filter is an error; the record's default is "linear".
  if (record.filter == "nearest") {
    filter = TextureFilter::Nearest;
  } else if (record.filter != "linear") {
    error = "texture '" + record.name + "': filter '" + record.filter +
            "' is not one of linear, nearest";
    return nullptr;
  }
  // A negative seed wraps modulo 2^32, so -1 becomes 4294967295.
  const auto seed = static_cast<std::uint32_t>(record.seed);
  std::shared_ptr<Texture> texture;
  if (record.kind == "gradient") {
    texture =
        MakeVerticalGradient(record.width, record.height, record.bottomColor, record.topColor);
  } else if (record.kind == "checker") {
    texture = MakeChecker(record.width, record.height, record.cells, record.firstColor,
                          record.secondColor);
  } else if (record.kind == "noise") {
    texture = MakeNoise(record.width, record.height, record.cells, seed, record.firstColor,
                        record.secondColor);
  } else if (record.kind == "glow") {
    texture = MakeRadialGlow(record.width, record.firstColor, record.secondColor, record.falloff);
  } else if (record.kind == "sky") {
    // The record has no sun colour, so sunColor keeps its default.
    SkyPanoramaSettings sky;
    sky.zenithColor = record.topColor;
    sky.horizonColor = record.horizonColor;
    sky.groundColor = record.bottomColor;
    sky.sunDirection = record.sunDirection;
    sky.cloudAmount = record.cloudAmount;
    sky.seed = seed;
    texture = MakeSkyPanorama(record.width, record.height, sky);
  } else {
    error = "texture '" + record.name + "': kind '" + record.kind +
            "' is not one of gradient, checker, noise, glow, sky";
    return nullptr;
  }
  // Applied after the generator so that the record's choice wins over the generator's own. None of
  // these settings reads pixels, so the painter stays pending.
  if (!record.wrap.empty()) {
    texture->wrap = record.wrap == "clamp" ? TextureWrap::Clamp : TextureWrap::Repeat;
  }
  if (!record.name.empty())
    texture->SetName(record.name);
  texture->filter = filter;
  texture->mipmaps = record.mipmaps;
  return texture;
}

}  // namespace engine::render
