#pragma once
// Procedural textures: all the game's images are generated, from code or from content
// records. Colours are linear 0..1 RGBA; results are deterministic for a given seed.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/reflect.h"
#include "engine/render/texture.h"

namespace engine::render {

// Sizes below 1 count as 1 and above Texture::kMaxSize as that size in every generator.

// Bottom row `bottom`, top row `top`, smooth in between. Clamped at the edges.
[[nodiscard]] std::shared_ptr<Texture> MakeVerticalGradient(int width, int height,
                                                            const glm::vec4& bottom,
                                                            const glm::vec4& top);
// `cells` x `cells` squares (at least 1), `first` in the bottom-left one.
[[nodiscard]] std::shared_ptr<Texture> MakeChecker(int width, int height, int cells,
                                                   const glm::vec4& first, const glm::vec4& second);
// Smooth value noise that tiles, with `cells` lattice cells across (at least 1) and a few
// octaves, blending from `low` to `high`.
[[nodiscard]] std::shared_ptr<Texture> MakeNoise(int width, int height, int cells,
                                                 std::uint32_t seed, const glm::vec4& low,
                                                 const glm::vec4& high);
// A round glow: `centre` in the middle fading to `edge` at the border, with
// (1 - distance)^falloff (falloff at least 0.1). Clamped at the edges.
[[nodiscard]] std::shared_ptr<Texture> MakeRadialGlow(int size, const glm::vec4& centre,
                                                      const glm::vec4& edge, float falloff);

struct SkyPanoramaSettings {
  glm::vec4 zenithColor{0.22f, 0.52f, 0.95f, 1.0f};
  glm::vec4 horizonColor{0.80f, 0.92f, 1.0f, 1.0f};
  glm::vec4 groundColor{0.55f, 0.70f, 0.85f, 1.0f};
  // Toward the sun (any length; zero means no sun).
  glm::vec3 sunDirection{0.3f, 0.4f, 1.0f};
  glm::vec4 sunColor{1.0f, 0.97f, 0.85f, 1.0f};
  // 0 gives a clear sky, 1 a heavy band of soft clouds above the horizon.
  float cloudAmount = 0.5f;
  std::uint32_t seed = 7;
};
// An equirectangular panorama: x runs once around the horizon starting at +z and turning
// toward +x, y from straight down (row 0) to straight up. Tiles horizontally.
[[nodiscard]] std::shared_ptr<Texture> MakeSkyPanorama(int width, int height,
                                                       const SkyPanoramaSettings& settings);

// A texture described in content, e.g.
//   {"kind": "gradient", "width": 4, "height": 128,
//    "bottomColor": [1, 1, 1, 1], "topColor": [0.3, 0.5, 1, 1]}
// Fields used per kind:
//   gradient: bottomColor, topColor
//   checker:  cells, firstColor, secondColor
//   noise:    cells, seed, firstColor (low), secondColor (high)
//   glow:     width (the size), firstColor (centre), secondColor (edge), falloff
//   sky:      topColor (zenith), horizonColor, bottomColor (ground), sunDirection, cloudAmount,
//             seed
// plus "wrap" ("repeat" or "clamp"; absent keeps the generator's own: gradients, glows
// clamp, the rest repeat), "filter" ("linear" or "nearest") and "mipmaps".
struct TextureRecord {
  std::string name;
  std::string kind = "gradient";
  std::int32_t width = 64;
  std::int32_t height = 64;
  glm::vec4 bottomColor{1.0f};
  glm::vec4 topColor{1.0f};
  glm::vec4 horizonColor{1.0f};
  glm::vec4 firstColor{1.0f};
  glm::vec4 secondColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::int32_t cells = 8;
  std::int32_t seed = 1;
  float falloff = 2.0f;
  float cloudAmount = 0.5f;
  glm::vec3 sunDirection{0.3f, 0.4f, 1.0f};
  std::string wrap;
  std::string filter = "linear";
  bool mipmaps = true;

  void reflect(Visitor& v) {
    v("name", name);
    v("kind", kind);
    v("width", width);
    v("height", height);
    v("bottomColor", bottomColor);
    v("topColor", topColor);
    v("horizonColor", horizonColor);
    v("firstColor", firstColor);
    v("secondColor", secondColor);
    v("cells", cells);
    v("seed", seed);
    v("falloff", falloff);
    v("cloudAmount", cloudAmount);
    v("sunDirection", sunDirection);
    v("wrap", wrap);
    v("filter", filter);
    v("mipmaps", mipmaps);
  }
};

// The texture a record describes, or null with `error` naming the bad field (an unknown
// kind, wrap or filter).
[[nodiscard]] std::shared_ptr<Texture> BuildTexture(const TextureRecord& record,
                                                    std::string& error);

}  // namespace engine::render
