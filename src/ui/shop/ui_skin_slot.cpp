/*
 * Holds the part of a shop slot that does not depend on the skin type: animator flags, pictures,
 * badge and tap, skipping whatever the slot template leaves unset.
 */
#include "ui/shop/ui_skin_slot.h"

#include "engine/content/reflect.h"

namespace game {

void UISkinSlotBase::Reflect(engine::Visitor& v) {
  engine::Component::Reflect(v);
  v("thumbnails", thumbnails);
  v("animator", animator);
  v("notif", notif);
  v("nameText", nameText);
  v("cost", cost);
}

void UISkinSlotBase::SetAnimBool(const char* name, bool value) {
  engine::Animator* anim = animator.Get();
  if (anim != nullptr && object().activeInHierarchy() && anim->HasParameter(name))
    anim->SetBool(name, value);
}

void UISkinSlotBase::ShowThumbnails(engine::SceneObject* model) {
  for (const auto& view : thumbnails) {
    if (engine::ui::ModelView* picture = view.Get())
      picture->SetModel(model);
  }
}

void UISkinSlotBase::SetNotif(bool shown) {
  if (engine::SceneObject* badge = notif.Get())
    badge->SetActive(shown);
}

void UISkinSlotBase::BindClick(std::function<void()> onClick) {
  // Each Setup of a pooled slot replaces the handler while the button stays connected once; the
  // connection reads onClick_ at the tap, so the latest handler runs.
  onClick_ = std::move(onClick);
  if (clickConnection_.connected())
    return;
  if (auto* button = GetComponent<engine::ui::Button>())
    clickConnection_ = button->onClick.Add(this, [this] {
      if (onClick_)
        onClick_();
    });
}

}  // namespace game
