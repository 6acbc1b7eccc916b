#pragma once
// The base of every skin definition (tuning assets, content/skins/): what an item costs
// and the sprite that stands for it. A definition is identified by its asset name.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/reflect.h"

namespace engine {
class Engine;
}

namespace game {

struct CustomizableDef {
  std::int64_t purchaseCost = 0;  // coins; 0 = unlocked from the start
  std::string thumbnail;          // the sprite shown in the shop

  [[nodiscard]] std::int64_t GetPurchaseCost() const { return purchaseCost; }
  void reflect(engine::Visitor& v) {
    v("purchaseCost", purchaseCost);
    v("thumbnail", thumbnail);
  }
  // What is wrong with the fields every skin has, or empty.
  [[nodiscard]] std::string ValidateCost() const;

  // `prefix` + `id`, lowercased: the locale key of a skin's name. Ids are asset names,
  // plain ASCII, so the invariant lowercasing is the ASCII one.
  [[nodiscard]] static std::string NameKey(std::string_view prefix, std::string_view id);
  // The text of NameKey in the current locale ("#####" while no locale is chosen).
  [[nodiscard]] static std::string LocalizedName(engine::Engine& engine, std::string_view prefix,
                                                 std::string_view id);
};

}  // namespace game
