/*
 * Takes one chest from closed to revealed. Init stores the touch handler and resets the state,
 * OnTouch passes touches to that handler, and the handler's owner answers through one of the
 * reveal methods, which both end in Open.
 */
#include "ui/ui_chest.h"

#include "engine/scene/scene_object.h"

namespace game {

void UIChest::Reflect(engine::Visitor& v) {
  v("defaultThumbnail", defaultThumbnail);
  v("anim", anim);
  v("button", button);
  v("amountText", amountText);
  v("thumbnail", thumbnail);
  v("openSFX", openSFX);
}

void UIChest::Init(TouchAction onTouch) {
  onTouch_ = std::move(onTouch);
  revealed_ = false;
  CanOpen(true);
}

// Only drives the animation; touches still reach the handler, which must refuse them itself.
void UIChest::CanOpen(bool canOpen) {
  if (engine::Animator* animator = anim.Get())
    animator->SetBool("CanOpen", canOpen);
}

void UIChest::Reveal(int amount, const std::string& sprite) {
  Open(std::to_string(amount), sprite);
}

void UIChest::RevealSprite(const std::string& sprite) {
  // The empty amount clears any number left in the text.
  Open({}, sprite);
}

void UIChest::Open(const std::string& amount, const std::string& sprite) {
  revealed_ = true;
  if (engine::ui::Image* picture = thumbnail.Get())
    picture->SetSprite(sprite.empty() ? defaultThumbnail : sprite);
  if (toolkit::TextWrapper* text = amountText.Get())
    text->SetText(amount);
  if (engine::Animator* animator = anim.Get())
    animator->SetTrigger("Show");
  openSFX.Play(&transform());
}

void UIChest::OnTouch() {
  if (onTouch_)
    onTouch_(*this);
}

}  // namespace game
