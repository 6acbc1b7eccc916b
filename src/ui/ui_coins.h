#pragma once
// UICoins: the coin counter of the top bar. It follows the saved coins and flies coin
// icons from the runner to itself when the run's coins are banked. Content: the fields
// of UIInventoryCount, {"type": "UICoins", ...}.

#include "ui/ui_inventory_count.h"

namespace game {

class UICoins final : public UIInventoryCount {
 public:
  // Shows the saved coins at once and follows their changes and the run's coin grants.
  void Setup(AppController* app) override;
  void RefreshCurrency();

 protected:
  [[nodiscard]] std::int64_t SavedCount() const override;
};

}  // namespace game
