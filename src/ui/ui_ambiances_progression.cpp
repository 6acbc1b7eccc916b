/*
 * Redraws a bar over one block of levels and animates it after a win. Refresh reads the ambiance
 * controller, fills the texts, thumbnails and gauge, then rebuilds the marks between the block's
 * ends and remembers the bonus mark it finds. Victory uses that remembered mark, so its badge
 * depends on an earlier Refresh, while its gauge step reads the controller again. Widget
 * references are checked before use, so a missing one is skipped and the rest still updates.
 */
#include "ui/ui_ambiances_progression.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "toolkit/pools_manager.h"

namespace game {

using Ambiance::AmbianceController;
using Ambiance::AmbianceDef;

namespace {

void ShowThumb(engine::ui::ModelView* view, const engine::AssetRef<AmbianceDef>& theme) {
  if (view != nullptr)
    view->SetModel(theme ? theme->thumb.Get() : nullptr);
}

}  // namespace

void UIAmbiancesProgressionLevel::Setup(std::int64_t levelNum, float lRatio) {
  if (toolkit::TextWrapper* text = levelTxt.Get())
    text->SetText(std::to_string(levelNum));
  if (engine::ui::RectTransform* rect = rectTransform.Get()) {
    // Equal min and max anchors pin the mark to one point: level 2 of 5 sits at 0.4 of the width,
    // at mid height.
    rect->anchorMin = glm::vec2(lRatio, 0.5f);
    rect->anchorMax = glm::vec2(lRatio, 0.5f);
  }
  if (engine::SceneObject* chest = chestIcon.Get())
    chest->SetActive(false);
  if (engine::SceneObject* bonus = bonusIcon.Get())
    bonus->SetActive(false);
}

void UIAmbiancesProgressionLevel::ShowBonus() {
  if (engine::SceneObject* bonus = bonusIcon.Get())
    bonus->SetActive(true);
}

bool UIAmbiancesProgressionLevel::BonusShown() const {
  const engine::SceneObject* bonus = bonusIcon.Get();
  return bonus != nullptr && bonus->activeSelf();
}

void UIAmbiancesProgressionLevel::Reflect(engine::Visitor& v) {
  v("levelTxt", levelTxt);
  v("rectTransform", rectTransform);
  v("chestIcon", chestIcon);
  v("bonusIcon", bonusIcon);
}

// Copies the content fields and appController but not the bonus mark or the subscription. Those
// belong to the source's own marks and its own `this`; the copy gets its own from Refresh and
// OnFirstActive.
UIAmbiancesProgression::UIAmbiancesProgression(const UIAmbiancesProgression& other)
    : engine::Component(other),
      progression(other.progression),
      thumbCurrent(other.thumbCurrent),
      thumbAfter(other.thumbAfter),
      levelStart(other.levelStart),
      levelEnd(other.levelEnd),
      levelPrefab(other.levelPrefab),
      levelCont(other.levelCont),
      unlockObject(other.unlockObject),
      nameAfter(other.nameAfter),
      appController(other.appController) {}

void UIAmbiancesProgression::OnFirstActive() {
  if (AmbianceController* controller = AmbianceController::Instance(engine()))
    changes_ += controller->OnAmbianceChange.Add(this, [this] { Refresh(); });
}

void UIAmbiancesProgression::Refresh() {
  const AmbianceController* controller = AmbianceController::Instance(engine());
  const Ambiance::AmbiancesDef* defs =
      controller != nullptr ? controller->ambiancesDef.Get() : nullptr;
  if (defs == nullptr || defs->ambiances.empty())
    return;
  // At least 1, because n is a divisor and a modulus below.
  const std::int64_t n = std::max(controller->changeAmbianceSectionCount, 1);
  const auto count = static_cast<std::int64_t>(defs->ambiances.size());
  const std::int64_t real = controller->CurrentAmbianceRealIdx();
  // Wraps from the last theme to the first: with 4 themes and real 3, (3 + 1) % 4 gives 0. An
  // empty list was turned away above, so count is not 0 here.
  const auto& after = defs->ambiances[static_cast<std::size_t>((real + 1) % count)];
  ShowThumb(thumbCurrent.Get(), defs->ambiances[static_cast<std::size_t>(real)]);
  ShowThumb(thumbAfter.Get(), after);
  if (toolkit::LocalizedText* name = nameAfter.Get())
    name->ChangeKey(after ? after->nameKey : std::string());

  const std::int64_t level = controller->CurrentLevelIdx();
  // The place within the block: level index 12 with n = 5 gives 12 % 5 = 2, so the gauge stands at
  // 0.4.
  if (toolkit::UIIncrementableGauge* gauge = progression.Get())
    gauge->QuickResetToLevel(0, static_cast<float>(level % n) / static_cast<float>(n), true);

  if (engine::Transform* container = levelCont.Get()) {
    // Copied first, since destroying a child changes the container's own list during the loop.
    const std::vector<engine::Transform*> old = container->children();
    for (engine::Transform* child : old)
      engine().DestroyNow(child->object());
  }
  // Forgets the previous block's mark, so that a block without a bonus level leaves Victory
  // nothing to show.
  bonusLevelIdx_ = -1;
  bonusLevel_ = nullptr;

  // Numbers on screen count from 1, indices from 0: ambiance index 2 with n = 5 starts at 11 and
  // ends at 16, with marks 12 to 15.
  const std::int64_t start = controller->CurrentAmbianceIdx() * n + 1;
  if (toolkit::TextWrapper* text = levelStart.Get())
    text->SetText(std::to_string(start));
  if (toolkit::TextWrapper* text = levelEnd.Get())
    text->SetText(std::to_string(start + n));

  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  const std::int64_t playerLevel = app != nullptr ? app->GetPlayerLevel() : level;
  UIAmbiancesProgressionLevel* prefab = levelPrefab.Get();
  if (prefab != nullptr && levelCont) {
    for (std::int64_t i = 1; i < n; ++i) {
      engine::SceneObject* copy = engine().Instantiate(prefab->object(), levelCont.Get(), true);
      auto* mark = copy != nullptr ? copy->GetComponent<UIAmbiancesProgressionLevel>() : nullptr;
      if (mark == nullptr)
        continue;
      mark->Setup(start + i, static_cast<float>(i) / static_cast<float>(n));
      // Back to a zero-based index: mark number 13 is level index 12. Should a block hold several
      // bonus levels, the last one is remembered.
      const std::int64_t markLevelIdx = start + i - 1;
      if (core != nullptr && core->IsBonusLevel(markLevelIdx)) {
        bonusLevelIdx_ = markLevelIdx;
        bonusLevel_ = mark;
        if (markLevelIdx >= playerLevel)
          mark->ShowBonus();
      }
    }
  }
  if (engine::SceneObject* unlock = unlockObject.Get())
    unlock->SetActive(false);
}

void UIAmbiancesProgression::Victory() {
  const AmbianceController* controller = AmbianceController::Instance(engine());
  if (controller == nullptr)
    return;
  const std::int64_t n = std::max(controller->changeAmbianceSectionCount, 1);
  const std::int64_t p = controller->CurrentLevelIdx() % n;
  // p is zero-based, so with n = 5 a p of 2 sends the gauge to 3/5, and a p of 4 fills it.
  if (toolkit::UIIncrementableGauge* gauge = progression.Get())
    gauge->SetTargetValue(static_cast<float>(p + 1) / static_cast<float>(n), 0);
  // The last level of a block opens the next world.
  if (p == n - 1) {
    if (engine::SceneObject* unlock = unlockObject.Get())
      unlock->SetActive(true);
  }
  AppController* app = appController.Get();
  // Holds only when the bonus level comes right before the player's level: index 12 needs player
  // level 13. Refresh leaves the badge of such a level hidden, so it is shown here.
  if (UIAmbiancesProgressionLevel* bonus = bonusLevel_.Get();
      bonus != nullptr && app != nullptr && bonusLevelIdx_ == app->GetPlayerLevel() - 1) {
    bonus->ShowBonus();
  }
}

// Reads the container's children afresh; the pointers hold only until the next Refresh destroys
// the marks.
std::vector<UIAmbiancesProgressionLevel*> UIAmbiancesProgression::Marks() const {
  std::vector<UIAmbiancesProgressionLevel*> marks;
  if (const engine::Transform* container = levelCont.Get()) {
    for (const engine::Transform* child : container->children()) {
      if (auto* mark = child->object()->GetComponent<UIAmbiancesProgressionLevel>())
        marks.push_back(mark);
    }
  }
  return marks;
}

void UIAmbiancesProgression::Reflect(engine::Visitor& v) {
  v("progression", progression);
  v("thumbCurrent", thumbCurrent);
  v("thumbAfter", thumbAfter);
  v("levelStart", levelStart);
  v("levelEnd", levelEnd);
  v("levelPrefab", levelPrefab);
  v("levelCont", levelCont);
  v("unlockObject", unlockObject);
  v("nameAfter", nameAfter);
}

}  // namespace game
