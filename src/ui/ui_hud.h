#pragma once
// UIHud: the top bar present on every screen, with the coin and key counters. The UI
// root sets it up once with the application controller. Content:
//   {"type": "UIHud", "uiCoins": "#Coins", "uiChestRoomKeys": "#Keys"}

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/ui_chest_room_keys.h"
#include "ui/ui_coins.h"

namespace game {

class UIHud final : public engine::Component {
 public:
  engine::Ref<UICoins> uiCoins;
  engine::Ref<UIChestRoomKeys> uiChestRoomKeys;

  void Setup(AppController* app);

  void Reflect(engine::Visitor& v) override;
};

}  // namespace game
