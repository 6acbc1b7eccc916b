#pragma once
// AmbianceController: picks the visual theme of each level and applies it to the scene.
//
// Levels share a theme in blocks of `changeAmbianceSectionCount` consecutive indices and
// go through AmbiancesDef's cycle block after block, wrapping round; bonus levels take the
// bonus theme when there is one. Applying a theme sets the fog, the sky panorama and the
// ambient light and recolours the special materials: each exists once (made from its
// authored material when the controller is created), and every renderer that follows the
// themes shares it (AmbianceSpecialColor), so a change touches a few dozen materials and
// no renderer. Decoration components (ambiance_elements.h, ambiance_prefab_spawner.h)
// listen to OnAmbianceChange to show, hide or spawn what the theme asks for.
//
// Content (a root object of the main scene, after the render settings):
//   {"type": "AmbianceController", "ambiancesDef": "@ambiance/ambiances",
//    "skyMatRef": "@materials/sky", "changeAmbianceSectionCount": 4}
// A count below 1 is refused at load, like an empty cycle (AmbiancesDef::Validate).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/scene/ref.h"
#include "game/ambiance/ambiance_def.h"
#include "game/ambiance/ambiances_def.h"
#include "game/shell/debug_ambiance_list.h"
#include "toolkit/unique_instance.h"

namespace engine {
class RenderSettings;
}

namespace game::Ambiance {

// Where a level stands in the sequence of theme blocks.
struct AmbianceIndices {
  std::int64_t block = 0;  // CurrentAmbianceIdx: the block of the level, unbounded
  std::int64_t real = 0;   // CurrentAmbianceRealIdx: the block's theme in the cycle
  bool operator==(const AmbianceIndices&) const = default;
};

// It is also the debug panel's list of themes.
class AmbianceController final : public toolkit::UniqueInstance<AmbianceController>,
                                 public DebugAmbianceList {
 public:
  engine::AssetRef<AmbiancesDef> ambiancesDef;
  engine::AssetRef<engine::render::Material> skyMatRef;  // optional: no themed sky
  int changeAmbianceSectionCount = 1;                    // consecutive levels that share one theme
  // Optional: the scene's render settings are found when it is left empty.
  engine::Ref<engine::RenderSettings> renderSettings;
  // Prefer the mirrored copies of flippable special materials.
  bool Flip = false;

  // Raised after every application of a theme.
  engine::Event<> OnAmbianceChange;

  AmbianceController() = default;
  AmbianceController(const AmbianceController& other);

  // The block and cycle position of a level; `perBlock` below 1 counts as 1 and an empty
  // cycle gives position 0.
  [[nodiscard]] static AmbianceIndices IndicesOf(std::int64_t levelIdx, int perBlock,
                                                 std::size_t cycleLength);

  // Picks and applies the theme of a level. Unless forceReload, nothing happens when the
  // level and the fire flag are those already applied. The block indices follow the
  // level index even for a bonus level or a forced theme, so the progression bar always
  // shows the level's own block.
  void SetLevelIdx(std::int64_t levelIdx, bool onFire, bool forceReload, bool isBonusLevel);
  // Keeps `amb` for this level and every later one (until ClearForcedAmbiance or the end
  // of the application); an empty reference changes nothing.
  void ForceAmbiance(const engine::AssetRef<AmbianceDef>& amb);
  // Back to the themes of the cycle, from the current level on.
  void ClearForcedAmbiance();
  // Applies a theme at once, whatever the level.
  void TryAmbiance(const engine::AssetRef<AmbianceDef>& amb, bool onFire);

  // For the debug panel: the asset names of the cycle's themes in order, then the bonus
  // theme's (when it is not already in the cycle).
  [[nodiscard]] std::vector<std::string> AmbianceNames() const override;
  // Forces the theme at `index` of AmbianceNames(); an index past the end changes nothing.
  void ForceAmbianceAt(std::size_t index) override;
  // Forces the theme with that asset name; false, and nothing changes, for an unknown one.
  bool ForceAmbianceByName(std::string_view name);

  // The special material under `id`, or under id + "_f" when Flip and allowFlip are both
  // set and a mirrored copy exists; null when there is none.
  [[nodiscard]] engine::render::Material* GetSpecialMat(std::string_view id, bool allowFlip) const;
  [[nodiscard]] static std::string GetFlippedId(std::string_view id) {
    return std::string(id) + "_f";
  }

  // The theme chosen, and the one applied (its fire variant while on fire); empty before
  // the first application.
  [[nodiscard]] const engine::AssetRef<AmbianceDef>& CurrentAmbiance() const { return current_; }
  [[nodiscard]] const engine::AssetRef<AmbianceDef>& CurrentAmbianceToUse() const { return toUse_; }
  [[nodiscard]] std::int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
  [[nodiscard]] std::int64_t CurrentAmbianceIdx() const { return indices_.block; }
  [[nodiscard]] std::int64_t CurrentAmbianceRealIdx() const { return indices_.real; }
  [[nodiscard]] const engine::AssetRef<AmbianceDef>& forcedAmbiance() const { return forced_; }
  [[nodiscard]] bool currentlyOnFire() const { return currentlyOnFire_; }
  [[nodiscard]] engine::render::Material* SkyMat() const { return skyMat_.get(); }
  [[nodiscard]] std::size_t SpecialMatCount() const { return specialMats_.size(); }

  void Reflect(engine::Visitor& v) override;

 protected:
  void AwakeInstance() override;
  void OnDestroyed() override;

 private:
  void SetAmbiance(const engine::AssetRef<AmbianceDef>& def, bool fire);
  void RecolorSpecials(const engine::AssetRef<AmbianceDef>& def);
  void Recolor(engine::render::Material& material, const SpecialColorDef& color) const;
  [[nodiscard]] engine::RenderSettings* Settings();

  engine::AssetRef<AmbianceDef> current_;
  engine::AssetRef<AmbianceDef> toUse_;
  engine::AssetRef<AmbianceDef> forced_;
  std::int64_t currentLevelIdx_ = 0;
  AmbianceIndices indices_;
  bool currentlyOnFire_ = false;
  bool applied_ = false;
  std::shared_ptr<engine::render::Material> skyMat_;
  std::unordered_map<std::string, std::shared_ptr<engine::render::Material>> specialMats_;
  // The scene's own ambient light, for themes that keep it.
  glm::vec3 sceneAmbient_{0.0f};
  bool sceneAmbientKnown_ = false;
};

}  // namespace game::Ambiance
