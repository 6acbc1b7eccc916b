/*
 * Writes the text of a key into the TextWrapper found at creation, first when the object becomes
 * active, then on each language or key change.
 */
#include "toolkit/localization/localized_text.h"

#include "engine/engine.h"
#include "toolkit/localization/localization_manager.h"

namespace toolkit {

void LocalizedText::Reflect(engine::Visitor& v) {
  v("key", key);
}

void LocalizedText::OnCreated() {
  text = GetComponent<TextWrapper>();
}

void LocalizedText::OnFirstActive() {
  // Applied before subscribing, since a language chosen earlier raises no further event, and
  // before the manager test, so that the marker shows even without a manager.
  ApplyLocalization();
  LocalizationManager* manager = LocalizationManager::Instance(engine());
  if (manager == nullptr) {
    engine().log().Warning("LocalizedText needs a LocalizationManager in the scene", this);
    return;
  }
  langChanged_ = manager->OnLangChanged.Add(this, [this] { ApplyLocalization(); });
}

void LocalizedText::ChangeKey(const std::string& newKey) {
  key = newKey;
  ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
  std::string value;
  if (!key.empty()) {
    const LocalizationManager* manager = LocalizationManager::Instance(engine());
    value = manager != nullptr ? manager->Localize(key) : LocalizationUtils::Localize(nullptr, key);
  }
  if (TextWrapper* target = text.Get())
    target->SetText(value);
}

}  // namespace toolkit
