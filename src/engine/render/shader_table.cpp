/*
 * Holds a constant table of shaders with their properties and default values, and looks entries up
 * by name. FindShader gives a ShaderInfo, whose Find then searches that shader's own properties;
 * both return null when nothing matches.
 */
#include "engine/render/shader_table.h"

#include <array>

namespace engine::render {
namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// Alpha is 0 here, unlike kBlack, so as a default it contributes nothing at all.
constexpr glm::vec4 kNone{0.0f, 0.0f, 0.0f, 0.0f};
using T = ShaderPropertyType;

constexpr std::array<ShaderProperty, 6> kToon = {{
    {"_Color", T::Color, kWhite},
    {"_MainTex", T::Texture, kWhite},
    {"_EmissionColor", T::Color, kBlack},
    {"_EmissionMap", T::Texture, kWhite},
    {"_ColorAdd", T::Color, kNone},
    {"_RimStrength", T::Float, {0.2f, 0.0f, 0.0f, 0.0f}},
}};

constexpr std::array<ShaderProperty, 3> kUnlit = {{
    {"_Color", T::Color, kWhite},
    {"_MainTex", T::Texture, kWhite},
    {"_TintColor", T::Color, kWhite},
}};

constexpr std::array<ShaderProperty, 4> kSky = {{
    {"_MainTex", T::Texture, kNone},
    {"_TopColor", T::Color, {0.25f, 0.55f, 0.95f, 1.0f}},
    {"_HorizonColor", T::Color, {0.85f, 0.93f, 1.0f, 1.0f}},
    {"_BottomColor", T::Color, {0.60f, 0.75f, 0.90f, 1.0f}},
}};

constexpr std::array<ShaderProperty, 2> kParticle = {{
    {"_MainTex", T::Texture, kWhite},
    {"_TintColor", T::Color, kWhite},
}};

// The spans refer to the constexpr arrays above, which have static storage, so pointers handed out
// by the lookups stay valid while the program runs.
const std::array<ShaderInfo, 4> kShaders = {{
    {"Toon", kToon, true},
    {"Unlit", kUnlit, false},
    {"Sky", kSky, false},
    {"Particle", kParticle, false},
}};

}  // namespace

const ShaderProperty* ShaderInfo::Find(std::string_view property) const {
  for (const ShaderProperty& p : properties) {
    // Names are compared exactly, including case and the leading underscore.
    if (p.name == property)
      return &p;
  }
  return nullptr;
}

const ShaderInfo* FindShader(std::string_view name) {
  for (const ShaderInfo& s : kShaders) {
    if (s.name == name)
      return &s;
  }
  return nullptr;
}

std::span<const ShaderInfo> AllShaders() {
  return kShaders;
}

}  // namespace engine::render
