#pragma once
// UIConfirmPopup: the yes/no question shown over another screen (leave the run, the house
// onboarding). Show(confirm, cancel) stores both actions; the cancel button shows only
// when there is a cancel action. Each button runs its action first, then hides the popup,
// so an action may open another menu on top. The back key counts as cancel and is always
// used up here. Content:
//   {"type": "UIConfirmPopup", "confirmButton": "#Panel/Yes", "cancelButton": "#Panel/No",
//    "confirmButtonText": "#Panel/Yes/Label"}

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "toolkit/widgets/text_wrapper.h"
#include "ui/ui_menu.h"

namespace game {

class UIConfirmPopup final : public UIMenu {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::ui::Button> confirmButton;
  engine::Ref<engine::ui::Button> cancelButton;
  engine::Ref<toolkit::TextWrapper> confirmButtonText;  // optional

  // Stores the actions (an empty cancel hides the cancel button), then shows the popup.
  void Show(Action confirm, Action cancel);
  using UIMenu::Show;
  void Confirm();
  void Cancel();
  // As Cancel; the key never reaches the menus below.
  bool OnBack() override;
  void ActiveCancelButton(bool active);
  void SetTextConfirmButton(const std::string& text);

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("Confirm", &UIConfirmPopup::Confirm);
    b.Add("Cancel", &UIConfirmPopup::Cancel);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  // Runs `action` (when set), then hides. Both actions are dropped first, so a second
  // tap during the hide animation runs nothing.
  void RunThenHide(Action& action);

  Action onConfirm_;
  Action onCancel_;
  engine::Connections connections_;
};

}  // namespace game
