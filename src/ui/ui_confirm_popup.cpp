/*
 * Holds one pair of actions per Show and runs at most one of them, whichever way the question is
 * answered.
 */
#include "ui/ui_confirm_popup.h"

#include "engine/scene/scene_object.h"

namespace game {

void UIConfirmPopup::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("confirmButton", confirmButton);
  v("cancelButton", cancelButton);
  v("confirmButtonText", confirmButtonText);
}

void UIConfirmPopup::OnCreated() {
  if (engine::ui::Button* yes = confirmButton.Get())
    connections_ += yes->onClick.Add(this, [this] { Confirm(); });
  if (engine::ui::Button* no = cancelButton.Get())
    connections_ += no->onClick.Add(this, [this] { Cancel(); });
}

void UIConfirmPopup::Show(Action confirm, Action cancel) {
  onConfirm_ = std::move(confirm);
  onCancel_ = std::move(cancel);
  // Set on every Show, so a popup reused with a cancel action gets back the button an earlier
  // question hid.
  ActiveCancelButton(static_cast<bool>(onCancel_));
  UIMenu::Show();
}

void UIConfirmPopup::RunThenHide(Action& action) {
  // `action` refers to onConfirm_ or onCancel_, which are cleared next; without moving it to a
  // local first, there would be nothing left to run.
  Action run = std::move(action);
  onConfirm_ = nullptr;
  onCancel_ = nullptr;
  if (run)
    run();
  Hide();
}

void UIConfirmPopup::Confirm() {
  RunThenHide(onConfirm_);
}

void UIConfirmPopup::Cancel() {
  RunThenHide(onCancel_);
}

bool UIConfirmPopup::OnBack() {
  Cancel();
  return true;
}

void UIConfirmPopup::ActiveCancelButton(bool active) {
  if (engine::ui::Button* no = cancelButton.Get())
    no->object().SetActive(active);
}

void UIConfirmPopup::SetTextConfirmButton(const std::string& text) {
  if (toolkit::TextWrapper* label = confirmButtonText.Get())
    label->SetText(text);
}

}  // namespace game
