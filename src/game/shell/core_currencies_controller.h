#pragma once
// The run's currency hub: counts the coins won in the current attempt and announces each
// grant once the application controller has banked it (the coin counter animates it from
// `from`).

#include "engine/core/event.h"
#include "game/shell/core_def.h"

namespace engine {
class Transform;
}

namespace game {

class CoreCurrenciesController {
 public:
  CoreCurrenciesDef def;
  int CurrenciesWon = 0;
  engine::Event<int, engine::Transform*> onWinCurrencies;

  void Setup(const CoreCurrenciesDef& currencies) { def = currencies; }
  void Reset() { CurrenciesWon = 0; }
  void WinCurrency(int count, engine::Transform* from) {
    CurrenciesWon += count;
    onWinCurrencies.Raise(count, from);
  }
};

}  // namespace game
