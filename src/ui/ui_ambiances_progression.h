#pragma once
// UIAmbiancesProgression: the main menu's bar toward the next world. It spans the block of
// levels that share the current theme: the block's first level number at the left, the
// next block's at the right, a mark for every level in between (with a bonus badge on a
// bonus level not yet played), the gauge filled to the current level's place in the block,
// and the current and next themes' thumbnails (3D dioramas drawn by model views).
// It refreshes when the theme changes and each time the main menu shows. Content:
//   {"type": "UIAmbiancesProgression", "progression": "#Bar", "thumbCurrent": "#Current",
//    "thumbAfter": "#Next", "levelStart": "#Start", "levelEnd": "#End",
//    "levelPrefab": "@ui/screens/ambiance_level_mark", "levelCont": "#Bar/Marks",
//    "unlockObject": "#Unlock", "nameAfter": "#NextName"}
//
// UIAmbiancesProgressionLevel: one mark, placed at a fraction of the bar.
//   {"type": "UIAmbiancesProgressionLevel", "levelTxt": "#Number", "rectTransform": "#",
//    "chestIcon": "#Chest", "bonusIcon": "#Bonus"}

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/model_view.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"

namespace game {

class AppController;

class UIAmbiancesProgressionLevel final : public engine::Component {
 public:
  engine::Ref<toolkit::TextWrapper> levelTxt;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Ref<engine::SceneObject> chestIcon;  // optional
  engine::Ref<engine::SceneObject> bonusIcon;  // optional

  // Shows `levelNum` at `lRatio` of the bar's width, without icons.
  void Setup(std::int64_t levelNum, float lRatio);
  void ShowBonus();
  [[nodiscard]] bool BonusShown() const;

  void Reflect(engine::Visitor& v) override;
};

class UIAmbiancesProgression final : public engine::Component {
 public:
  engine::Ref<toolkit::UIIncrementableGauge> progression;
  engine::Ref<engine::ui::ModelView> thumbCurrent;
  engine::Ref<engine::ui::ModelView> thumbAfter;
  engine::Ref<toolkit::TextWrapper> levelStart;
  engine::Ref<toolkit::TextWrapper> levelEnd;
  engine::Ref<UIAmbiancesProgressionLevel> levelPrefab;
  engine::Ref<engine::Transform> levelCont;
  engine::Ref<engine::SceneObject> unlockObject;  // optional
  // Optional: the next theme's localized name.
  engine::Ref<toolkit::LocalizedText> nameAfter;
  // Given by the main menu when it is set up.
  engine::Ref<AppController> appController;

  UIAmbiancesProgression() = default;
  UIAmbiancesProgression(const UIAmbiancesProgression& other);

  void Refresh();
  // Animates the bar one level on, as a won level does.
  void Victory();

  // The marks made by the last Refresh, in order.
  [[nodiscard]] std::vector<UIAmbiancesProgressionLevel*> Marks() const;
  [[nodiscard]] std::int64_t bonusLevelIdx() const { return bonusLevelIdx_; }

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("Refresh", &UIAmbiancesProgression::Refresh);
    b.Add("Victory", &UIAmbiancesProgression::Victory);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  std::int64_t bonusLevelIdx_ = -1;
  engine::Ref<UIAmbiancesProgressionLevel> bonusLevel_;
  engine::Connections changes_;
};

}  // namespace game
