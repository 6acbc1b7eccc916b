#pragma once
// TextInput: a one-line text field. A click gives it the focus (the on-screen keyboard
// comes up on phones; desktop takes keyboard text); typed text goes into `text`, shown
// by `textComponent` (as bullets when `password`, markup off: it shows what was typed)
// with a blinking caret; the placeholder object shows while the text is empty. Enter, a press
// anywhere else, or losing the focus in code ends the edit and raises onEndEdit(text).
//   {"type": "TextInput", "textComponent": "#Text", "placeholder": "#Placeholder",
//    "maxLength": 16, "password": false,
//    "onEndEdit": [{"target": "#", "component": "…", "call": "…", "dynamic": true}]}

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

class TextInput final : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<SceneObject> placeholder;
  bool password = false;
  // Most characters (code points) it takes; 0: no limit.
  int maxLength = 0;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  [[nodiscard]] const std::string& text() const { return text_; }
  // Replaces the text (cut to maxLength), notifying onValueChanged when it changes.
  void SetText(const std::string& value);
  [[nodiscard]] bool isFocused() const { return focused_; }

  // ---- Called by the UISystem ----------------------------------------------------------
  void BeginEdit();
  // Raises onEndEdit when the field was being edited.
  void EndEdit();
  // This frame's typed text (see InputState::typedText): '\b' deletes the last character,
  // '\n' ends the edit, other control characters are ignored.
  void ReceiveText(std::string_view typed);

  void OnPointerClick(const PointerEvent& event) override;

  static void DescribeOperations(OperationsBuilder<TextInput>& b);
  void Reflect(Visitor& v) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
  float blinkClock_ = 0.0f;
};

// Code points in UTF-8 text (each lead byte counts one).
[[nodiscard]] std::size_t CountCodePoints(std::string_view utf8);

}  // namespace engine::ui
