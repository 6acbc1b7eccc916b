#pragma once
// LocalizedText: keeps the TextWrapper of its object showing the current locale's text
// for `key`, through every language change. Content:
//   {"type": "LocalizedText", "key": "play"}
// An empty key shows an empty text. Without a LocalizationManager in the scene the text
// shows "#####" (a warning says so once).

#include <string>

#include "engine/content/operations.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/widgets/text_wrapper.h"

namespace toolkit {

class LocalizedText final : public engine::Component {
 public:
  std::string key;
  // Taken from the same object when created; may be unassigned (nothing is written).
  engine::Ref<TextWrapper> text;

  // Stores the key, then applies it.
  void ChangeKey(const std::string& newKey);
  // Writes "" for an empty key, else the current locale's text of `key`.
  void ApplyLocalization();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("ChangeKey", &LocalizedText::ChangeKey);
    b.Add("ApplyLocalization", &LocalizedText::ApplyLocalization);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnFirstActive() override;

 private:
  engine::ScopedConnection langChanged_;
};

}  // namespace toolkit
