/*
 * Each update works out whether the hand should be seen, moves it to the touch while the tuning
 * asks for it, and tells the animator only when the answer changes. The shared isShown flag
 * remembers the last answer sent, and the first activation sets it and the animator to hidden
 * together so that they start in agreement.
 */
#include "ui/widgets/ui_display_on_touch.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_system.h"

namespace game {

void UIDisplayOnTouch::Reflect(engine::Visitor& v) {
  v("CoreDef", coreDef);
  v("humanHandAnim", humanHandAnim);
}

void UIDisplayOnTouch::OnFirstActive() {
  isShown = false;
  if (engine::Animator* hand = humanHandAnim.Get())
    hand->SetBool("IsVisible", false);
}

void UIDisplayOnTouch::FollowFinger() {
  engine::Animator* hand = humanHandAnim.Get();
  auto* ui = engine().FindSystem<engine::ui::UISystem>();
  if (hand == nullptr || ui == nullptr)
    return;
  auto* rect = hand->GetComponent<engine::ui::RectTransform>();
  engine::SceneObject* parent = hand->object().parent();
  auto* parentRect =
      parent != nullptr ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rect == nullptr || parentRect == nullptr)
    return;
  // The parent's rectangle is the reference for the anchored position; without a converted point
  // the hand stays where it was.
  const auto point =
      engine::ui::ScreenToElement(*parentRect, engine().input().touch().position, ui->screen());
  if (point)
    rect->anchoredPosition =
        engine::ui::AnchoredPositionFor(parentRect->rect(), rect->anchors(), point->local);
}

void UIDisplayOnTouch::OnUpdate() {
  const game::CoreDef* def = coreDef.Get();
  bool visible = false;
  if (def != nullptr && def->showHumanHand) {
    FollowFinger();
    visible = engine().input().touching();
  }
  if (visible == isShown)
    return;
  isShown = visible;
  if (engine::Animator* hand = humanHandAnim.Get())
    hand->SetBool("IsVisible", visible);
}

}  // namespace game
