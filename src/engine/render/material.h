#pragma once
// Materials: a shader name and a bag of properties (colours, textures, floats, keywords).
// Materials are shared by pointer: every draw that uses one sees its changes, so
// recolouring a shared material recolours all of them; Copy makes an independent one.
//
// Content form (the "type" member is the content loader's):
//   {"type": "Material", "name": "coin", "shader": "Toon",
//    "color": [1, 0.8, 0.2, 1], "emissionColor": [0.3, 0.2, 0, 1], "colorAdd": [0, 0, 0, 0],
//    "tintColor": [...], "topColor": [...], "horizonColor": [...], "bottomColor": [...],
//    "rimStrength": 0.3, "mainTexture": {texture record}, "emissionMap": {texture record},
//    "textureScale": [1, 1], "textureOffset": [0, 0],
//    "blend": "opaque" | "alpha" | "additive", "doubleSided": false,
//    "keywords": ["_EMISSION"]}
// Colour members map to _Color, _EmissionColor, _ColorAdd, _TintColor, _TopColor,
// _HorizonColor, _BottomColor; texture records are those of texture_generators.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/content/reflect.h"
#include "engine/render/shader_table.h"
#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"

namespace engine::render {

enum class BlendMode : std::uint8_t {
  Opaque,      // depth-written, instanced, drawn first
  AlphaBlend,  // sorted back to front, colour alpha blends
  Additive,    // sorted back to front, adds light (glows, sparkles)
};

class Material {
 public:
  // Any shader name is accepted; one missing from the shader table declares no property
  // and draws as the renderer's fallback (logged once).
  explicit Material(std::string shader = "Toon", std::string name = {});
  [[nodiscard]] static std::shared_ptr<Material> Create(std::string shader = "Toon",
                                                        std::string name = {});

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);
  // Null when the shader is not in the table.
  [[nodiscard]] const ShaderInfo* shaderInfo() const { return info_; }

  // Whether the SHADER declares the property (values set on names it does not declare are
  // kept but never drawn).
  [[nodiscard]] bool HasProperty(std::string_view property) const;

  // Setting "_EmissionColor" to a colour with any non-zero rgb enables the _EMISSION
  // keyword; black disables it.
  void SetColor(std::string_view property, const glm::vec4& color);
  // The value set, else the shader's default, else transparent black.
  [[nodiscard]] glm::vec4 GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // The value set, else the shader's default, else 0.
  [[nodiscard]] float GetFloat(std::string_view property) const;
  // Null clears the slot.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // Null when none is set.
  [[nodiscard]] const std::shared_ptr<Texture>& GetTexture(std::string_view property) const;

  // _Color and _MainTex.
  [[nodiscard]] glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(const glm::vec4& color) { SetColor("_Color", color); }
  [[nodiscard]] const std::shared_ptr<Texture>& mainTexture() const {
    return GetTexture("_MainTex");
  }
  void SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture("_MainTex", std::move(texture));
  }
  // Applied to every texture lookup of the material: uv * scale + offset.
  glm::vec2 mainTextureScale{1.0f, 1.0f};
  glm::vec2 mainTextureOffset{0.0f, 0.0f};

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
  [[nodiscard]] const std::vector<std::string>& keywords() const { return keywords_; }

  BlendMode blend = BlendMode::Opaque;
  // Draw both sides (gate panels, flat effects); otherwise back faces are culled.
  bool doubleSided = false;
  [[nodiscard]] bool transparent() const { return blend != BlendMode::Opaque; }

  // An independent material with the same shader and properties (textures stay shared;
  // they are assets).
  [[nodiscard]] std::shared_ptr<Material> Copy(std::string newName) const;

  // Reading throws std::invalid_argument naming the material and the bad value for an
  // unknown shader, blend mode or texture record; the content reader reports it with the
  // member's path.
  void reflect(Visitor& v);

 private:
  Material(const Material&) = default;

  struct ColorValue {
    std::string name;
    glm::vec4 value;
  };
  struct FloatValue {
    std::string name;
    float value;
  };
  struct TextureValue {
    std::string name;
    std::shared_ptr<Texture> texture;
    // The content record it was built from, so that it is written back.
    std::optional<TextureRecord> source;
  };

  void ReflectColor(Visitor& v, std::string_view member, std::string_view property);
  void ReflectTexture(Visitor& v, std::string_view member, std::string_view property);

  std::string shader_;
  std::string name_;
  const ShaderInfo* info_ = nullptr;
  std::vector<ColorValue> colors_;
  std::vector<FloatValue> floats_;
  std::vector<TextureValue> textures_;
  std::vector<std::string> keywords_;
};

}  // namespace engine::render
