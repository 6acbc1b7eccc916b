#pragma once
// UIChestRoomKeys: the key counter of the top bar, shown only while the chest room is
// part of the game (A/B feature "CHEST_ROOM"). It follows the saved key count and flies a
// key icon from the runner when a key is picked up in a run or granted. Content: the
// fields of UIInventoryCount, {"type": "UIChestRoomKeys", ...}.

#include <cstdint>

#include "engine/scene/transform.h"
#include "ui/ui_inventory_count.h"

namespace game {

class UIChestRoomKeys final : public UIInventoryCount {
 public:
  void Setup(AppController* app) override;
  [[nodiscard]] std::int64_t GetCount() const;
  void RefreshCurrency();
  // Shows the counter exactly when the chest room feature is on.
  void UpdateVisibility();
  void OnCollectKey();
  // The gained key always flies from the runner; `from` is not used.
  void OnGainedKey(engine::Transform* from);

 protected:
  [[nodiscard]] std::int64_t SavedCount() const override { return GetCount(); }
};

}  // namespace game
