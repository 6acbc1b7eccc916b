#pragma once
// The shaders materials can name, and the properties each one declares. Material's
// HasProperty answers from this table, so content can ask whether a material takes a
// property whatever has been set on it so far.
//
//   Toon      lit with the soft toon ramp (three smooth bands), rim light and fog.
//             _Color (white)          albedo, multiplied with _MainTex and vertex colours
//             _MainTex (white)        albedo texture, with the material's scale and offset
//             _EmissionColor (black)  glow added after lighting; setting it non-black
//                                     enables the _EMISSION keyword
//             _EmissionMap (white)    multiplies the emission
//             _ColorAdd (black)       added to the final colour (hit flashes, highlights)
//             _RimStrength (0.2)      brightening of silhouettes facing away from the camera
//   Unlit     no lighting, fogged: _Color x _MainTex x _TintColor x vertex colour.
//             _Color (white), _MainTex (white), _TintColor (white)
//   Sky       the background, drawn behind everything (a RenderFrame's sky material).
//             _MainTex (none)             an equirectangular panorama; replaces the gradient
//             _TopColor, _HorizonColor,   the vertical gradient without a panorama
//             _BottomColor
//   Particle  unlit camera-facing quads: _MainTex (white) x _TintColor (white) x the
//             particle's colour.

#include <cstdint>
#include <span>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine::render {

enum class ShaderPropertyType : std::uint8_t { Color, Texture, Float };

struct ShaderProperty {
  std::string_view name;
  ShaderPropertyType type;
  // Colours: the value; floats: x; textures: the colour sampled when none is set.
  glm::vec4 defaultValue;
};

struct ShaderInfo {
  std::string_view name;
  std::span<const ShaderProperty> properties;
  // Lit by the frame's light, ambient colour and toon ramp.
  bool lit;

  [[nodiscard]] const ShaderProperty* Find(std::string_view property) const;
};

// Null for a name that is not in the table.
[[nodiscard]] const ShaderInfo* FindShader(std::string_view name);
[[nodiscard]] std::span<const ShaderInfo> AllShaders();

}  // namespace engine::render
