/*
 * Holds a material's shader and property values, and moves them to and from content through a
 * Visitor. Values live in small lists searched by name; the colour and float getters fall back to
 * the defaults of the shader entry that info_ points at, so shader_ and info_ have to change
 * together. Colours read from content go through SetColor, which keeps the emission keyword in
 * step with the emission colour, and a texture read from content remembers its record so that it
 * can be written again.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::render {
namespace {

constexpr std::string_view kEmissionKeyword = "_EMISSION";

// A const list yields a const pointer, a mutable list a mutable one. The result points into the
// vector, so adding an entry can leave it dangling.
template <class List>
auto FindNamed(List& list, std::string_view name) -> decltype(&list.front()) {
  for (auto& entry : list) {
    if (entry.name == name)
      return &entry;
  }
  return nullptr;
}

const char* BlendName(BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque:
      return "opaque";
    case BlendMode::AlphaBlend:
      return "alpha";
    case BlendMode::Additive:
      return "additive";
  }
  return "opaque";
}

std::string KnownShaders() {
  std::string out;
  for (const ShaderInfo& s : AllShaders()) {
    if (!out.empty())
      out += ", ";
    out += s.name;
  }
  return out;
}

}  // namespace

// info_ is looked up from shader_, not from the parameter, which has been moved from by then; this
// relies on shader_ being declared before info_.
Material::Material(std::string shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)), info_(FindShader(shader_)) {}

std::shared_ptr<Material> Material::Create(std::string shader, std::string name) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  info_ = FindShader(shader_);
}

bool Material::HasProperty(std::string_view property) const {
  return info_ != nullptr && info_->Find(property) != nullptr;
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
  if (ColorValue* existing = FindNamed(colors_, property)) {
    existing->value = color;
  } else {
    colors_.push_back({std::string(property), color});
  }
  if (property == "_EmissionColor") {
    // Alpha does not count: (0.3, 0.2, 0, 1) enables the keyword and (0, 0, 0, 1) disables it, as
    // does any colour with no rgb channel above zero.
    if (color.x > 0.0f || color.y > 0.0f || color.z > 0.0f) {
      EnableKeyword(kEmissionKeyword);
    } else {
      DisableKeyword(kEmissionKeyword);
    }
  }
}

glm::vec4 Material::GetColor(std::string_view property) const {
  if (const ColorValue* c = FindNamed(colors_, property))
    return c->value;
  if (info_ != nullptr) {
    if (const ShaderProperty* p = info_->Find(property))
      return p->defaultValue;
  }
  return glm::vec4(0.0f);
}

void Material::SetFloat(std::string_view property, float value) {
  if (FloatValue* existing = FindNamed(floats_, property)) {
    existing->value = value;
  } else {
    floats_.push_back({std::string(property), value});
  }
}

float Material::GetFloat(std::string_view property) const {
  if (const FloatValue* f = FindNamed(floats_, property))
    return f->value;
  if (info_ != nullptr) {
    // A float property's default sits in the x of the shader table's vector.
    if (const ShaderProperty* p = info_->Find(property))
      return p->defaultValue.x;
  }
  return 0.0f;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  if (TextureValue* existing = FindNamed(textures_, property)) {
    existing->texture = std::move(texture);
    // The old record does not describe the new texture; left in place, it would be written out as
    // if it did.
    existing->source.reset();
  } else {
    textures_.push_back({std::string(property), std::move(texture), std::nullopt});
  }
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view property) const {
  // Static because the getter returns a reference, which must outlive the call even when there is
  // no such slot.
  static const std::shared_ptr<Texture> kNoTexture;
  const TextureValue* t = FindNamed(textures_, property);
  return t != nullptr ? t->texture : kNoTexture;
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword))
    keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase(keywords_, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

std::shared_ptr<Material> Material::Copy(std::string newName) const {
  // The copy constructor is private, so std::make_shared could not call it.
  std::shared_ptr<Material> copy(new Material(*this));
  copy->name_ = std::move(newName);
  return copy;
}

// On writing, colours that were never set are skipped, so shader defaults do not end up in the
// content.
void Material::ReflectColor(Visitor& v, std::string_view member, std::string_view property) {
  if (v.reading()) {
    // A NaN survives only when the member is absent.
    glm::vec4 value(std::numeric_limits<float>::quiet_NaN());
    v(member, value);
    if (!std::isnan(value.x))
      SetColor(property, value);
    return;
  }
  if (ColorValue* c = FindNamed(colors_, property))
    v(member, c->value);
}

void Material::ReflectTexture(Visitor& v, std::string_view member, std::string_view property) {
  if (v.reading()) {
    TextureRecord record;
    if (!v.BeginObject(member))
      return;
    record.reflect(v);
    v.EndObject();
    std::string error;
    std::shared_ptr<Texture> texture = BuildTexture(record, error);
    // Thrown before SetTexture, so a bad record leaves the slot as it was.
    if (texture == nullptr) {
      throw std::invalid_argument("material '" + name_ + "' " + std::string(member) + ": " + error);
    }
    SetTexture(property, std::move(texture));
    // SetTexture clears the record of an existing slot, so the new record has to be stored after
    // it. The lookup cannot come back null, because SetTexture has just added or updated the
    // entry.
    FindNamed(textures_, property)->source = record;
    return;
  }
  TextureValue* t = FindNamed(textures_, property);
  // A texture set from code has no record and so is not written.
  if (t == nullptr || !t->source.has_value())
    return;
  if (!v.BeginObject(member))
    return;
  t->source->reflect(v);
  v.EndObject();
}

void Material::reflect(Visitor& v) {
  // Read first, so that the errors below carry the name given in the content.
  v("name", name_);
  std::string shader = shader_;
  v("shader", shader);
  if (v.reading() && shader != shader_) {
    if (FindShader(shader) == nullptr) {
      throw std::invalid_argument("material '" + name_ + "': unknown shader '" + shader +
                                  "' (known: " + KnownShaders() + ")");
    }
    SetShader(shader);
  }
  ReflectColor(v, "color", "_Color");
  ReflectColor(v, "emissionColor", "_EmissionColor");
  ReflectColor(v, "colorAdd", "_ColorAdd");
  ReflectColor(v, "tintColor", "_TintColor");
  ReflectColor(v, "topColor", "_TopColor");
  ReflectColor(v, "horizonColor", "_HorizonColor");
  ReflectColor(v, "bottomColor", "_BottomColor");
  if (v.reading()) {
    float rim = std::numeric_limits<float>::quiet_NaN();
    v("rimStrength", rim);
    if (!std::isnan(rim))
      SetFloat("_RimStrength", rim);
  } else if (FloatValue* rim = FindNamed(floats_, "_RimStrength")) {
    v("rimStrength", rim->value);
  }
  ReflectTexture(v, "mainTexture", "_MainTex");
  ReflectTexture(v, "emissionMap", "_EmissionMap");
  v("textureScale", mainTextureScale);
  v("textureOffset", mainTextureOffset);

  std::string blendName = BlendName(blend);
  v("blend", blendName);
  if (v.reading()) {
    if (blendName == "opaque") {
      blend = BlendMode::Opaque;
    } else if (blendName == "alpha") {
      blend = BlendMode::AlphaBlend;
    } else if (blendName == "additive") {
      blend = BlendMode::Additive;
    } else {
      throw std::invalid_argument("material '" + name_ + "': blend '" + blendName +
                                  "' is not one of opaque, alpha, additive");
    }
  }
  v("doubleSided", doubleSided);
  // Keywords read from content add to those the colours enabled.
  std::vector<std::string> listed = keywords_;
  v("keywords", listed);
  if (v.reading()) {
    // Because this runs after the colours, a listed _EMISSION stays on even when emissionColor is
    // black. EnableKeyword skips names that are already there.
    for (const std::string& k : listed)
      EnableKeyword(k);
  }
}

}  // namespace engine::render
