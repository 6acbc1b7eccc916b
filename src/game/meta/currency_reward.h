#pragma once
// CurrencyReward (tuning asset, content/rewards/): a coin prize of the chest room, with the
// picture its chest shows once opened.

#include <string>

#include "engine/content/reflect.h"

namespace game {

struct CurrencyReward {
  int currencies = 0;     // coins granted
  std::string thumbnail;  // sprite shown for the prize; empty = the chest's own picture

  void reflect(engine::Visitor& v) {
    v("currencies", currencies, engine::Range{0, 1000000000});
    v("thumbnail", thumbnail);
  }
  [[nodiscard]] std::string Validate() const {
    return currencies > 0 ? std::string() : "a coin prize grants at least one coin";
  }
};

}  // namespace game
