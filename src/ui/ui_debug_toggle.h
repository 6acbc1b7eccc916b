#pragma once
// UIDebugToggle: the hidden entry to the debug panel. An invisible button (a corner of the
// screen) opens after `tryOpenTapCount` quick taps, each within `maxTryOpenDt` seconds of
// real time of the one before, or by holding `holdUnlockButton`; while locked, opening shows
// the password panel, and the right password shows the debug contents (the lock lasts for
// the launch; it is never saved).
//
// The password is never part of the game: each submitted text is checked against a salted
// PBKDF2 hash read then from the player data folder (`passwordHashFile`, written by
// `fortune-sprint --set-debug-password`), compared in constant time. Without a readable
// hash the panel stays locked (a broken file is a warning naming what is wrong). Content:
//   {"type": "UIDebugToggle", "debugToggle": "#Entry", "nonLockedPanel": "#Open",
//    "lockedPanel": "#Open/Panel", "passwordPanel": "#Open/Password",
//    "passInput": "#Open/Password/Input", "passSumbitButton": "#Open/Password/Ok",
//    "holdUnlockButton": "#Entry"}

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_input.h"
#include "toolkit/security/password_hash.h"
#include "toolkit/widgets/ui_hold_button.h"

namespace game {

class UIDebugToggle final : public engine::Component {
 public:
  static constexpr const char* kDefaultPasswordHashFile = "debug_password.json";

  engine::Ref<engine::ui::CanvasGroup> debugToggle;  // the entry button's group
  engine::Ref<engine::SceneObject> nonLockedPanel;   // shown whenever open
  engine::Ref<engine::SceneObject> lockedPanel;      // the debug contents: open and unlocked
  engine::Ref<engine::SceneObject> passwordPanel;    // open and still locked
  // Authored for builds run inside an editor; this game has none, so the lock always holds.
  bool lockInEditor = true;
  int tryOpenTapCount = 4;
  float maxTryOpenDt = 0.25f;  // seconds of real time between two counted taps
  // The data folder's file holding the password hash.
  std::string passwordHashFile = kDefaultPasswordHashFile;
  engine::Ref<toolkit::UIHoldButton> holdUnlockButton;  // optional
  engine::Ref<engine::ui::TextInput> passInput;
  engine::Ref<engine::ui::Button> passSumbitButton;  // optional
  bool forceUnlockHideToggle = false;

  UIDebugToggle() = default;
  UIDebugToggle(const UIDebugToggle& other);

  void SetEnabled(bool enabled);
  void ToggleClicked();
  // Unlocks and opens when the typed text is the password; a wrong one does nothing. The
  // field is emptied either way, so the text never stays on screen.
  void SubmitPassword();

  [[nodiscard]] bool passwordLocked() const { return passwordLocked_; }
  [[nodiscard]] bool isVisible() const { return isVisible_; }
  [[nodiscard]] int tryOpenCount() const { return tryOpenCount_; }

  static void DescribeOperations(engine::OperationsBuilder<UIDebugToggle>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  // The stored hash, or nullopt (after a warning when the file is there but unusable).
  [[nodiscard]] std::optional<toolkit::security::PasswordHash> ReadPasswordHash();

  bool passwordLocked_ = true;
  float lastTryOpenTime_ = 0;
  int tryOpenCount_ = 0;
  bool isVisible_ = false;
  engine::Connections connections_;
};

}  // namespace game
