#pragma once
// A player skin (tuning asset, content/skins/): which character template runs the level
// while it is worn, what it costs, and its rarity (the random draw offers skins by rarity).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "game/meta/customizable_def.h"

namespace game {

class Player;

enum class PlayerSkinRarity : std::int32_t { COMMON = 0 };

struct PlayerSkinDef : CustomizableDef {
  static constexpr std::string_view kNamePrefix = "skin_";

  PlayerSkinDef();  // out of line: the Player type is only declared here

  engine::Ref<Player> prefab;  // the character template of a run with this skin
  PlayerSkinRarity rarity = PlayerSkinRarity::COMMON;

  // The localized name of the skin named `skinId` (key "skin_" + id, lowercased).
  [[nodiscard]] static std::string GetLocalizedName(engine::Engine& engine,
                                                    std::string_view skinId) {
    return LocalizedName(engine, kNamePrefix, skinId);
  }

  // The debug preview (not named TEST, the test framework's macro): forces `skin` as the current
  // item of its controller on the scene's application controller and asks for a restart, so the
  // level restarts showing it. False, changing nothing, when the scene has no application
  // controller.
  static bool TestPreview(engine::Engine& engine, const engine::AssetRef<PlayerSkinDef>& skin);

  void reflect(engine::Visitor& v);
  [[nodiscard]] std::string Validate() const;
};

}  // namespace game
