#pragma once
// FreeCoinsRVButton: the shop's "free coins" offer. Watching the "shopFreeCoins" rewarded
// video grants the meta tuning's freeCoinsRv coins; the button reports itself shown each
// time it becomes active, and hides once no further video is available. The player-skin
// panel shows it only while something is left to draw. Content:
//   {"type": "FreeCoinsRVButton", "button": "#.", "cointsCounter": "#Amount"}

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "toolkit/widgets/ui_incrementable_counter.h"

namespace game {

class AppController;

class FreeCoinsRVButton final : public engine::Component {
 public:
  static constexpr const char* kPlacement = "shopFreeCoins";

  engine::Ref<engine::ui::Button> button;
  engine::Ref<toolkit::UIIncrementableCounter> cointsCounter;  // optional: the reward
  engine::Ref<AppController> app;

  void Setup(AppController* controller);
  // A rewarded video can be shown now (and the button knows whom to credit).
  [[nodiscard]] bool CanShow() const;
  void OnClick();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  [[nodiscard]] int Reward() const;

  engine::Connections connections_;
};

}  // namespace game
