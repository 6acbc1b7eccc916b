/*
 * Copies the stored settings into the toggles on each show and passes toggle changes back to
 * AppSettings. The consent button is filled in separately, by the publishing service's answer.
 * When the settings or the service cannot be found, the widgets that depend on them keep their
 * state.
 */
#include "ui/ui_settings.h"

#include "engine/engine.h"
#include "game/shell/app_settings.h"
#include "services/publishing_service.h"

namespace game {

void UISettings::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("version", version);
  v("vibrationToggle", vibrationToggle);
  v("soundsToggle", soundsToggle);
  v("toggleSettings", toggleSettings);
  v("gdprButton", gdprButton);
  v("versionData", versionData);
}

void UISettings::Show() {
  UIMenu::Show();
  if (AppSettings* settings = AppSettings::Instance(engine())) {
    // Setting a toggle to the stored value notifies nobody; a changed one stores the value
    // it already has, which changes nothing.
    if (engine::ui::Toggle* toggle = vibrationToggle.Get())
      toggle->SetIsOn(settings->VibrationsEnabled());
    if (engine::ui::Toggle* toggle = soundsToggle.Get())
      toggle->SetIsOn(settings->AudioEnabled());
  }
  // Without version data the label is emptied instead of keeping its previous text.
  if (toolkit::TextWrapper* label = version.Get())
    label->SetText(versionData ? versionData->GetVersionLongName() : std::string());
  if (IPublishingService* publishing = IPublishingService::Find(engine())) {
    // The answer may come after the popup is destroyed, so the callback holds a Ref and resolves
    // it again instead of using `this`.
    const engine::Ref<UISettings> self(this);
    publishing->QueryConsentApplies([self](bool applies) {
      if (UISettings* menu = self.Get()) {
        if (engine::SceneObject* button = menu->gdprButton.Get())
          button->SetActive(applies);
      }
    });
  }
}

void UISettings::ToggleVibrate(bool on) {
  if (AppSettings* settings = AppSettings::Instance(engine()))
    settings->SetVibrationsEnabled(on);
}

void UISettings::ToggleAudio(bool on) {
  if (AppSettings* settings = AppSettings::Instance(engine()))
    settings->SetAudioEnabled(on);
}

void UISettings::ShowGdpr() {
  if (IPublishingService* publishing = IPublishingService::Find(engine()))
    publishing->OpenConsentSettings();
}

}  // namespace game
