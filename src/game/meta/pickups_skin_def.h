#pragma once
// A pickup skin (tuning asset, content/skins/): the models of the good and bad items on
// the track while it is worn, what it costs, and the player level at which the level
// rewards hand it out.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "game/meta/customizable_def.h"

namespace engine {
class SceneObject;
}

namespace game {

struct PickupsSkinDef : CustomizableDef {
  static constexpr std::string_view kNamePrefix = "vehicle_";

  std::int64_t unlockLevel = 0;                 // player level the level rewards unlock it at
  engine::Ref<engine::SceneObject> prefabGood;  // model template of the good (rich) items
  engine::Ref<engine::SceneObject> prefabBad;   // model template of the bad (poor) items

  [[nodiscard]] std::int64_t GetUnlockLevel() const { return unlockLevel; }
  // The localized name of the pickup skin named `skinId` (key "vehicle_" + id, lowercased).
  [[nodiscard]] static std::string GetLocalizedName(engine::Engine& engine,
                                                    std::string_view skinId) {
    return LocalizedName(engine, kNamePrefix, skinId);
  }

  // The debug preview (not named TEST, the test framework's macro): forces `skin` as the current
  // item of its controller on the scene's application controller and asks for a restart, so the
  // level restarts showing it. False, changing nothing, when the scene has no application
  // controller.
  static bool TestPreview(engine::Engine& engine, const engine::AssetRef<PickupsSkinDef>& skin);

  void reflect(engine::Visitor& v);
  [[nodiscard]] std::string Validate() const;
};

}  // namespace game
