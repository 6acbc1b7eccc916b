#pragma once
// UIChest: one chest of the chest room. It opens at a touch (the room decides whether it
// may), then shows its prize: a coin amount with its picture, or a won skin's picture. Its
// animator takes the bool "CanOpen" (closed chests wobble while they may be opened) and
// the trigger "Show" (the lid opens on the prize). Content:
//   {"type": "UIChest", "defaultThumbnail": "coin", "anim": "#.", "button": "#Button",
//    "amountText": "#Prize/Amount", "thumbnail": "#Prize/Picture",
//    "openSFX": {"clip": "@audio/sounds/chest_open"}}

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/operations.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/widgets/text_wrapper.h"

namespace game {

class UIChest final : public engine::Component {
 public:
  using TouchAction = std::function<void(UIChest&)>;

  std::string defaultThumbnail;  // sprite of a prize without a picture of its own
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Button> button;  // its click calls OnTouch (bound in content)
  engine::Ref<toolkit::TextWrapper> amountText;
  engine::Ref<engine::ui::Image> thumbnail;
  toolkit::SFX openSFX;  // optional: the lid opening

  // A closed chest that may open, touches going to `onTouch`.
  void Init(TouchAction onTouch);
  void CanOpen(bool canOpen);
  // Opens on a coin prize: the amount as a plain number and its sprite (or the default).
  void Reveal(int amount, const std::string& sprite);
  // Opens on a picture without amount (a won skin).
  void RevealSprite(const std::string& sprite);
  void OnTouch();
  [[nodiscard]] bool IsRevealed() const { return revealed_; }

  static void DescribeOperations(engine::OperationsBuilder<UIChest>& b) {
    b.Add("OnTouch", &UIChest::OnTouch);
  }
  void Reflect(engine::Visitor& v) override;

 private:
  void Open(const std::string& amount, const std::string& sprite);

  TouchAction onTouch_;
  bool revealed_ = false;
};

}  // namespace game
