/*
 * Reduces a material to the values that decide how it draws and gives each distinct set a number.
 * IdOf first tries the answer kept in byMaterial_; on a miss it builds the look with LookOf and
 * searches looks_, adding it under next_ if it is new. BeginFrame has to run after a material
 * changes, or IdOf keeps returning the number of its old look.
 */
#include "engine/render/material_look.h"

#include <functional>

#include "engine/render/material.h"

namespace engine::render {

MaterialLook LookOf(const Material& material) {
  MaterialLook look;
  const ShaderInfo* info = material.shaderInfo();
  look.doubleSided = material.doubleSided;
  look.blend = static_cast<std::uint8_t>(material.blend);
  look.uvTransform = glm::vec4(material.mainTextureScale, material.mainTextureOffset);
  if (info == nullptr)
    return look;  // drawn magenta and untextured, whatever else it holds
  look.known = true;
  look.lit = info->lit;
  look.mainTexture = material.mainTexture().get();
  // Fields the shader kind does not use keep their defaults, so a stray _TintColor on a lit
  // material does not split it from others that draw the same.
  if (look.lit) {
    if (material.IsKeywordEnabled("_EMISSION"))
      look.emission = glm::vec4(glm::vec3(material.GetColor("_EmissionColor")), 0.0f);
    look.emissionMap = material.GetTexture("_EmissionMap").get();
    look.colorAdd = material.GetColor("_ColorAdd");
    look.rimStrength = material.GetFloat("_RimStrength");
  } else {
    look.tint = material.GetColor("_TintColor");
  }
  return look;
}

glm::vec4 DrawColorOf(const Material& material) {
  return material.shaderInfo() != nullptr ? material.GetColor("_Color")
                                          : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
}

std::size_t MaterialLooks::Hash::operator()(const MaterialLook& look) const {
  std::size_t h = std::hash<const void*>()(look.mainTexture);
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>()(look.emissionMap));
  // Each flag has its own bits: known, lit, double-sided and blend 2 give 1 + 2 + 4 + 16 = 23.
  mix((look.known ? 1u : 0u) | (look.lit ? 2u : 0u) | (look.doubleSided ? 4u : 0u) |
      (static_cast<unsigned>(look.blend) << 3));
  for (const glm::vec4* v : {&look.uvTransform, &look.emission, &look.colorAdd, &look.tint}) {
    for (int i = 0; i < 4; ++i)
      mix(std::hash<float>()((*v)[i]));
  }
  mix(std::hash<float>()(look.rimStrength));
  return h;
}

std::uint32_t MaterialLooks::IdOf(const Material& material) {
  const auto found = byMaterial_.find(&material);
  if (found != byMaterial_.end())
    return found->second;
  // next_ is not reset, so a look added again gets a fresh number.
  if (looks_.size() >= kMaxLooks)
    looks_.clear();
  const auto [it, added] = looks_.try_emplace(LookOf(material), next_);
  if (added)
    ++next_;
  byMaterial_.emplace(&material, it->second);
  return it->second;
}

}  // namespace engine::render
