#pragma once
// The random draw's tuning, inside MetaDef: the price of a draw per rarity, and the timing
// of the shop's highlight that hops between locked skins before it lands on the drawn one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/reflect.h"
#include "game/meta/player_skin_def.h"

namespace game {

struct RarityGachaCost {
  PlayerSkinRarity rarity = PlayerSkinRarity::COMMON;
  std::int32_t cost = 0;  // coins

  void reflect(engine::Visitor& v) {
    v("rarity", rarity);
    v("cost", cost);
  }
};

struct GachaDef {
  std::vector<RarityGachaCost> gachaCostPerRarity;
  int stepCount = 0;            // highlight hops at most, before the result
  float stepStartDuration = 0;  // seconds after the first hop
  float stepIncDuration = 0;    // seconds added after each further hop

  void reflect(engine::Visitor& v) {
    v("gachaCostPerRarity", gachaCostPerRarity);
    v("stepCount", stepCount);
    v("stepStartDuration", stepStartDuration);
    v("stepIncDuration", stepIncDuration);
  }
  // What is wrong, or empty.
  [[nodiscard]] std::string Validate() const {
    for (const RarityGachaCost& entry : gachaCostPerRarity) {
      if (entry.cost < 0)
        return "gachaCostPerRarity: a cost must not be negative";
    }
    if (stepCount < 0 || stepStartDuration < 0 || stepIncDuration < 0)
      return "stepCount, stepStartDuration and stepIncDuration must not be negative";
    return {};
  }
};

}  // namespace game
