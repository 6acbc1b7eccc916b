#pragma once
// UILevelRewardsPopup: after a won level, the progress toward the next item set earned by
// level. Its gauge fills from the progress one level earlier to the new one while a
// percentage counts up; once the item's level is reached the equip button shows (and the
// animator's bool "Win" celebrates). Both buttons collect the item when it is reached;
// "equip" also makes it current. Either runs the caller's callback, then hides. Content:
// see tools/content_gen/generators/chest_room.py.

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "ui/model_picture.h"
#include "ui/ui_menu.h"

namespace game {

class UILevelRewardsPopup final : public UIMenu {
 public:
  using Action = std::function<void()>;
  // What the popup shows of the next item.
  struct Reward {
    std::string thumbnail;
    const engine::SceneObject* model = nullptr;  // the item's model, when it has one
    float unlockRatio = 0;
    float previousUnlockRatio = 0;
  };

  engine::Ref<toolkit::UIIncrementableGauge> unlockGauge;
  engine::Ref<toolkit::UIIncrementableGauge> gaugeImage;  // optional second gauge
  engine::Ref<toolkit::UIIncrementableCounter> unlockCounter;
  engine::Ref<engine::SceneObject> equipButton;
  engine::Ref<engine::ui::Image> teaserImage;
  engine::Ref<engine::ui::Image> backgroundTeaserImage;
  engine::Ref<ModelPicture> teaserModel;  // optional: the item's model, turning
  toolkit::SFX unlockedSFX;               // optional: the item is reached

  // `tryApplyUnlock` collects the item (true when this call unlocked it); `applyAction`
  // makes it current.
  void Show(Action callback, const Reward& reward, std::function<bool()> tryApplyUnlock,
            Action applyAction);
  using UIMenu::Show;
  void Continue();
  void EquipAndContinue();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("Continue", &UILevelRewardsPopup::Continue);
    b.Add("EquipAndContinue", &UILevelRewardsPopup::EquipAndContinue);
  }
  void Reflect(engine::Visitor& v) override;

 private:
  void HideWithCallback();

  Action callback_;
  std::function<bool()> tryApplyUnlock_;
  Action applyAction_;
};

}  // namespace game
