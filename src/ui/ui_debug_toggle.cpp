/*
 * Two conditions guard the developer contents: a gesture that opens the entry, and a lock that
 * decides what opening shows. Taps, a long hold and an accepted password all end in SetEnabled,
 * which works out the panels from its argument and passwordLocked_. SubmitPassword is the one
 * place that clears the lock, and it does so before calling SetEnabled, because the panels are
 * chosen from the lock's value at that moment.
 */
#include "ui/ui_debug_toggle.h"

#include "engine/content/operations.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace game {

// Copies the authored settings alone. The lock, the tap count and the connections start fresh, so
// a copy is locked and subscribes its own handlers in OnCreated.
UIDebugToggle::UIDebugToggle(const UIDebugToggle& other)
    : engine::Component(other),
      debugToggle(other.debugToggle),
      nonLockedPanel(other.nonLockedPanel),
      lockedPanel(other.lockedPanel),
      passwordPanel(other.passwordPanel),
      lockInEditor(other.lockInEditor),
      tryOpenTapCount(other.tryOpenTapCount),
      maxTryOpenDt(other.maxTryOpenDt),
      passwordHashFile(other.passwordHashFile),
      holdUnlockButton(other.holdUnlockButton),
      passInput(other.passInput),
      passSumbitButton(other.passSumbitButton),
      forceUnlockHideToggle(other.forceUnlockHideToggle) {}

void UIDebugToggle::OnCreated() {
  passwordLocked_ = true;
  SetEnabled(false);
  if (engine::ui::CanvasGroup* group = debugToggle.Get()) {
    if (auto* button = group->object().GetComponent<engine::ui::Button>())
      connections_ += button->onClick.Add(this, [this] { ToggleClicked(); });
  }
  if (engine::ui::Button* submit = passSumbitButton.Get())
    connections_ += submit->onClick.Add(this, [this] { SubmitPassword(); });
  if (toolkit::UIHoldButton* hold = holdUnlockButton.Get())
    connections_ += hold->onHold.Add(this, [this] { SetEnabled(true); });
  if (engine::ui::TextInput* input = passInput.Get())
    connections_ += input->onEndEdit.Add(this, [this](const std::string&) { SubmitPassword(); });
}

// Runs on each submission rather than once at creation, so a hash file written while the game runs
// counts from the next try.
std::optional<toolkit::security::PasswordHash> UIDebugToggle::ReadPasswordHash() {
  const engine::FileStore* files = engine().platform().files;
  if (files == nullptr || passwordHashFile.empty())
    return std::nullopt;
  std::string error;
  auto hash = toolkit::security::ReadPasswordHash(*files, passwordHashFile, error);
  if (!error.empty()) {
    engine().log().Warning("The debug panel stays locked: " + error +
                               " (write it again with fortune-sprint --set-debug-password)",
                           this);
  }
  return hash;
}

void UIDebugToggle::SetEnabled(bool enabled) {
  if (engine::SceneObject* o = lockedPanel.Get())
    o->SetActive(enabled && !passwordLocked_);
  if (engine::SceneObject* o = passwordPanel.Get())
    o->SetActive(enabled && passwordLocked_);
  if (engine::SceneObject* o = nonLockedPanel.Get())
    o->SetActive(enabled);
  if (engine::ui::CanvasGroup* group = debugToggle.Get()) {
    // Once unlocked, the entry stays visible even when closed, unless forceUnlockHideToggle is
    // set. Only the alpha changes here; the entry object stays active.
    const bool visible = enabled || (!passwordLocked_ && !forceUnlockHideToggle);
    group->SetAlpha(visible ? 1.0f : 0.0f);
  }
  isVisible_ = enabled;
}

void UIDebugToggle::ToggleClicked() {
  if (isVisible_) {
    SetEnabled(false);
    return;
  }
  if (!passwordLocked_) {
    SetEnabled(true);
    return;
  }
  const float now = engine().time().unscaledTime();
  // With the defaults (4 taps, 0.25 s), taps at 10.0, 10.2, 10.4 and 10.6 count 1, 2, 3, 4 and
  // open the panel; a 0.3 s gap starts again at 1.
  tryOpenCount_ = now - lastTryOpenTime_ > maxTryOpenDt ? 1 : tryOpenCount_ + 1;
  lastTryOpenTime_ = now;
  if (tryOpenCount_ >= tryOpenTapCount)
    SetEnabled(true);
}

void UIDebugToggle::SubmitPassword() {
  engine::ui::TextInput* input = passInput.Get();
  if (input == nullptr || !passwordLocked_)
    return;
  // The text is taken before the field is emptied. The submit button and the end of editing both
  // lead here, so a second call for the same entry finds an empty field and stops.
  const std::string typed = input->text();
  input->SetText("");
  if (typed.empty())
    return;
  const std::optional<toolkit::security::PasswordHash> hash = ReadPasswordHash();
  if (!hash || !hash->Matches(typed))
    return;
  passwordLocked_ = false;
  SetEnabled(true);
}

void UIDebugToggle::DescribeOperations(engine::OperationsBuilder<UIDebugToggle>& ops) {
  ops.Add("SetEnabled", &UIDebugToggle::SetEnabled);
  ops.Add("ToggleClicked", &UIDebugToggle::ToggleClicked);
  ops.Add("SubmitPassword", &UIDebugToggle::SubmitPassword);
}

void UIDebugToggle::Reflect(engine::Visitor& v) {
  v("debugToggle", debugToggle);
  v("nonLockedPanel", nonLockedPanel);
  v("lockedPanel", lockedPanel);
  v("passwordPanel", passwordPanel);
  v("lockInEditor", lockInEditor);
  v("tryOpenTapCount", tryOpenTapCount);
  v("maxTryOpenDt", maxTryOpenDt);
  v("passwordHashFile", passwordHashFile);
  v("holdUnlockButton", holdUnlockButton);
  v("passInput", passInput);
  v("passSumbitButton", passSumbitButton);
  v("forceUnlockHideToggle", forceUnlockHideToggle);
}

}  // namespace game
