#pragma once
// UISettings: the settings popup over the main menu. It shows the player's two settings,
// sound and vibration (stored and applied by AppSettings), the build's "major.minor.build",
// and the privacy-consent button when consent rules apply to the player. Each show reads the
// stored settings again; each change of a toggle stores it at once. Content:
//   {"type": "UISettings", "soundsToggle": "#Panel/Sound/Toggle",
//    "vibrationToggle": "#Panel/Vibration/Toggle", "version": "#Panel/Version",
//    "versionData": "@tuning/version", "gdprButton": "#Panel/Privacy", "hideOnBack": true}
// The toggles' onValueChanged calls ToggleAudio / ToggleVibrate; the close button Hide.

#include "engine/content/asset_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "services/version_data.h"
#include "toolkit/widgets/text_wrapper.h"
#include "ui/ui_menu.h"

namespace game {

class UISettings final : public UIMenu {
 public:
  engine::Ref<toolkit::TextWrapper> version;        // optional
  engine::Ref<engine::ui::Toggle> vibrationToggle;  // optional
  engine::Ref<engine::ui::Toggle> soundsToggle;     // optional
  engine::Ref<engine::ui::Toggle> toggleSettings;   // authored; no operation reads it
  engine::Ref<engine::SceneObject> gdprButton;      // optional: opens the consent settings
  engine::AssetRef<VersionData> versionData;

  // The base show, then the toggles take the stored settings (without storing anything
  // again), the version text is written and the consent question is asked; the consent
  // button keeps its state until the answer comes.
  void Show() override;
  using UIMenu::Show;
  void ToggleVibrate(bool on);
  void ToggleAudio(bool on);
  // The publishing service's consent settings.
  void ShowGdpr();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("ToggleVibrate", &UISettings::ToggleVibrate);
    b.Add("ToggleAudio", &UISettings::ToggleAudio);
    b.Add("ShowGdpr", &UISettings::ShowGdpr);
  }
  void Reflect(engine::Visitor& v) override;
};

}  // namespace game
