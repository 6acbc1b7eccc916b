/*
 * Chooses a visual theme for a level and applies it to the scene's fog, ambient light, sky and a
 * set of shared materials. AwakeInstance first makes private copies of those materials, which
 * GetSpecialMat then hands out by id. Level changes, forced themes and previews all end in
 * SetAmbiance, which writes the settings, recolours the copies and raises OnAmbianceChange. A
 * forced theme is remembered and outranks the level's own until it is cleared.
 */
#include "game/ambiance/ambiance_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"

namespace game::Ambiance {

namespace {

std::string AssetName(const engine::AssetRefBase& ref) {
  return ref.entry() != nullptr ? ref.entry()->name : std::string("(none)");
}

// The material's own name, or its asset's when the content gave it none.
std::string MaterialName(const engine::AssetRef<engine::render::Material>& ref) {
  const std::string& own = ref->name();
  return own.empty() ? AssetName(ref) : own;
}

}  // namespace

// Takes over just the fields listed here. Material copies, the forced theme and the remembered
// ambient colour start from their defaults, so a clone builds its own in AwakeInstance.
AmbianceController::AmbianceController(const AmbianceController& other)
    : toolkit::UniqueInstance<AmbianceController>(other),
      ambiancesDef(other.ambiancesDef),
      skyMatRef(other.skyMatRef),
      changeAmbianceSectionCount(other.changeAmbianceSectionCount),
      renderSettings(other.renderSettings),
      Flip(other.Flip),
      OnAmbianceChange(other.OnAmbianceChange) {}

// Levels are grouped into blocks, and the blocks cycle through the themes. With 5 levels per block
// and 3 themes, level 17 is in block 3 and uses theme 0; level -1 is in block -1 and uses theme 2.
// A block size below 1 counts as 1, and an empty cycle leaves `real` at its default.
AmbianceIndices AmbianceController::IndicesOf(std::int64_t levelIdx, int perBlock,
                                              std::size_t cycleLength) {
  const std::int64_t n = std::max(perBlock, 1);
  AmbianceIndices out;
  out.block = levelIdx / n;
  // Level indices are never negative in play; a floored block keeps a stray one in the
  // cycle instead of indexing before it.
  if (levelIdx < 0 && levelIdx % n != 0)
    --out.block;
  if (cycleLength > 0) {
    const auto count = static_cast<std::int64_t>(cycleLength);
    out.real = ((out.block % count) + count) % count;
  }
  return out;
}

void AmbianceController::AwakeInstance() {
  DebugAmbianceList::Register(engine(), *this);
  specialMats_.clear();
  if (const AmbiancesDef* defs = ambiancesDef.Get()) {
    for (const SpecialMatDef& special : defs->specialsMatRef) {
      if (!special.materialRef)
        continue;
      const std::string name = MaterialName(special.materialRef);
      // Themes recolour these copies and not the content's material, which Recolor later reads to
      // restore the authored texture.
      specialMats_[special.id] = special.materialRef->Copy(name + "_" + special.id);
      if (special.flippable) {
        std::shared_ptr<engine::render::Material> flipped =
            special.materialRef->Copy(name + "_" + GetFlippedId(special.id));
        // The negated vertical scale mirrors the texture; in other respects the flipped copy
        // starts out like the plain one.
        flipped->mainTextureScale.y = -flipped->mainTextureScale.y;
        specialMats_[GetFlippedId(special.id)] = std::move(flipped);
      }
    }
  }
  if (skyMatRef) {
    skyMat_ = skyMatRef->Copy(MaterialName(skyMatRef) + " (ambiance)");
    if (engine::RenderSettings* settings = Settings())
      settings->skyOverride = skyMat_.get();
  }
}

void AmbianceController::OnDestroyed() {
  // The render settings outlive the sky copy only by pointer: give them back their own.
  if (engine::RenderSettings* settings = renderSettings.Get()) {
    // Cleared only while it still points at this controller's copy, so an override set by someone
    // else stays.
    if (settings->skyOverride == skyMat_.get())
      settings->skyOverride = nullptr;
  }
}

engine::RenderSettings* AmbianceController::Settings() {
  if (!renderSettings)
    renderSettings = engine().FindObjectOfType<engine::RenderSettings>();
  engine::RenderSettings* settings = renderSettings.Get();
  // The scene's ambient colour is saved the first time the settings are found, before SetAmbiance
  // can overwrite it. Writing ambientColor without going through here first would lose the value
  // that themes without their own fall back on.
  if (settings != nullptr && !sceneAmbientKnown_) {
    sceneAmbient_ = settings->ambientColor;
    sceneAmbientKnown_ = true;
  }
  return settings;
}

void AmbianceController::SetLevelIdx(std::int64_t levelIdx, bool onFire, bool forceReload,
                                     bool isBonusLevel) {
  // Repeating the same level and fire state does nothing once a theme is applied. ForceAmbiance
  // and ClearForcedAmbiance pass forceReload because they change only forced_, which this test
  // does not look at.
  if (!forceReload && applied_ && levelIdx == currentLevelIdx_ && onFire == currentlyOnFire_)
    return;
  currentLevelIdx_ = levelIdx;
  currentlyOnFire_ = onFire;
  const AmbiancesDef* defs = ambiancesDef.Get();
  if (defs == nullptr || defs->ambiances.empty()) {
    engine().log().Error("AmbianceController has no ambiances to choose from", this);
    return;
  }
  indices_ = IndicesOf(levelIdx, changeAmbianceSectionCount, defs->ambiances.size());
  // The order sets the priority: a forced theme, then the bonus theme, then the cycle. The index
  // used last is in range because IndicesOf got the size of this same non-empty list.
  if (forced_) {
    SetAmbiance(forced_, onFire);
    return;
  }
  if (isBonusLevel && defs->ambianceBonusLevelDef) {
    SetAmbiance(defs->ambianceBonusLevelDef, onFire);
    return;
  }
  SetAmbiance(defs->ambiances[static_cast<std::size_t>(indices_.real)], onFire);
}

void AmbianceController::ForceAmbiance(const engine::AssetRef<AmbianceDef>& amb) {
  if (!amb)
    return;
  forced_ = amb;
  SetLevelIdx(currentLevelIdx_, currentlyOnFire_, true, false);
}

void AmbianceController::ClearForcedAmbiance() {
  forced_ = {};
  SetLevelIdx(currentLevelIdx_, currentlyOnFire_, true, false);
}

// Applies a theme without storing it in forced_, so the next SetLevelIdx that is not a repeat
// replaces it.
void AmbianceController::TryAmbiance(const engine::AssetRef<AmbianceDef>& amb, bool onFire) {
  if (amb)
    SetAmbiance(amb, onFire);
}

std::vector<std::string> AmbianceController::AmbianceNames() const {
  std::vector<std::string> names;
  const AmbiancesDef* defs = ambiancesDef.Get();
  if (defs == nullptr)
    return names;
  for (const auto& amb : defs->ambiances) {
    if (amb)
      names.push_back(AssetName(amb));
  }
  if (defs->ambianceBonusLevelDef) {
    const std::string bonus = AssetName(defs->ambianceBonusLevelDef);
    if (std::find(names.begin(), names.end(), bonus) == names.end())
      names.push_back(bonus);
  }
  return names;
}

// The index counts entries of AmbianceNames, which skips empty references and may end with the
// bonus theme. It is therefore resolved through the name and not used on defs->ambiances directly.
void AmbianceController::ForceAmbianceAt(std::size_t index) {
  const std::vector<std::string> names = AmbianceNames();
  if (index < names.size())
    ForceAmbianceByName(names[index]);
}

bool AmbianceController::ForceAmbianceByName(std::string_view name) {
  const AmbiancesDef* defs = ambiancesDef.Get();
  if (defs == nullptr)
    return false;
  for (const auto& amb : defs->ambiances) {
    if (amb && AssetName(amb) == name) {
      ForceAmbiance(amb);
      return true;
    }
  }
  if (defs->ambianceBonusLevelDef && AssetName(defs->ambianceBonusLevelDef) == name) {
    ForceAmbiance(defs->ambianceBonusLevelDef);
    return true;
  }
  return false;
}

// The returned pointer is owned by specialMats_. When Flip is set but the id has no flipped copy,
// the plain one is returned; an unknown id gives null.
engine::render::Material* AmbianceController::GetSpecialMat(std::string_view id,
                                                            bool allowFlip) const {
  if (Flip && allowFlip) {
    auto flipped = specialMats_.find(GetFlippedId(id));
    if (flipped != specialMats_.end())
      return flipped->second.get();
  }
  auto it = specialMats_.find(std::string(id));
  return it != specialMats_.end() ? it->second.get() : nullptr;
}

void AmbianceController::SetAmbiance(const engine::AssetRef<AmbianceDef>& def, bool fire) {
  current_ = def;
  // Colours come from the fire variant when there is one, otherwise from the theme itself. The sky
  // and fog distances below still read `def`.
  toUse_ = fire && def->fireAmbiance ? def->fireAmbiance : def;
  const AmbianceDef& inUse = *toUse_;
  engine::RenderSettings* settings = Settings();
  if (settings != nullptr)
    settings->fogColor = glm::vec3(inUse.fogColor);
  RecolorSpecials(toUse_);
  // The sky follows the chosen theme, not its fire variant.
  if (skyMat_)
    skyMat_->SetMainTexture(def->skyPano.texture);
  if (settings != nullptr) {
    FogDistance fog;
    // The theme's own distances win, then the set's default, then the values a fresh FogDistance
    // holds.
    if (def->fogDistance) {
      fog = *def->fogDistance;
    } else if (const AmbiancesDef* defs = ambiancesDef.Get(); defs && defs->defaultFogDistance) {
      fog = *defs->defaultFogDistance;
    }
    settings->fogStart = fog.start;
    settings->fogEnd = fog.end;
    // The fourth component acts as a switch: (0.2, 0.3, 0.4, 1) sets that colour, while the same
    // with 0 restores the scene's.
    settings->ambientColor =
        inUse.ambientColor.w > 0.0f ? glm::vec3(inUse.ambientColor) : sceneAmbient_;
  }
  applied_ = true;
  // Raised last, so listeners already find the new settings and materials in place.
  OnAmbianceChange.Raise();
}

void AmbianceController::RecolorSpecials(const engine::AssetRef<AmbianceDef>& def) {
  for (const SpecialColorDef& color : def->specialColors) {
    // Looked up with flipping off, so the plain and the flipped copy both get the colours whatever
    // Flip says, and Flip can change later without a recolour.
    engine::render::Material* material = GetSpecialMat(color.id, false);
    if (material == nullptr) {
      engine().log().Error("Ambiance " + AssetName(def) +
                               " is trying to set undefined special material " + color.id +
                               ". Please check ambiance or define it in AmbianceController ",
                           this);
      continue;
    }
    Recolor(*material, color);
    if (engine::render::Material* flipped = GetSpecialMat(GetFlippedId(color.id), false))
      Recolor(*flipped, color);
  }
}

void AmbianceController::Recolor(engine::render::Material& material,
                                 const SpecialColorDef& color) const {
  material.SetColor(color.color);
  if (material.HasProperty("_TintColor"))
    material.SetColor("_TintColor", color.color);
  if (material.HasProperty("_ColorAdd"))
    material.SetColor("_ColorAdd", color.colorAdd);
  if (material.HasProperty("_EmissionColor")) {
    material.EnableKeyword("_EMISSION");
    material.SetColor("_EmissionColor", color.colorEmission);
  }
  if (material.HasProperty("_EmissionMap") && color.textureEmission)
    material.SetTexture("_EmissionMap", color.textureEmission.texture);
  if (color.texture) {
    material.SetMainTexture(color.texture.texture);
    return;
  }
  // Without a texture of its own the theme gives the material back its authored one.
  if (const AmbiancesDef* defs = ambiancesDef.Get()) {
    for (const SpecialMatDef& special : defs->specialsMatRef) {
      if (special.id == color.id && special.materialRef) {
        // Read from the content's material, since the copy may still hold the previous theme's
        // texture.
        material.SetMainTexture(special.materialRef->mainTexture());
        return;
      }
    }
  }
}

void AmbianceController::Reflect(engine::Visitor& v) {
  v("ambiancesDef", ambiancesDef);
  v("skyMatRef", skyMatRef);
  v("changeAmbianceSectionCount", changeAmbianceSectionCount, engine::Range{1, 1000000});
  v("renderSettings", renderSettings);
  v("Flip", Flip);
}

}  // namespace game::Ambiance
