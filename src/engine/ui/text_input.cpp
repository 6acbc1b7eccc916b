/*
 * Edits one line of UTF-8 text and mirrors it into a label and a placeholder object. Typed
 * characters and outside calls both end in SetText, which cuts the text to maxLength, stores it,
 * redraws through Show and then notifies. When a UISystem exists, focus changes go through it and
 * it calls BeginEdit and EndEdit back; without one the field starts and ends the edit itself.
 */
#include "engine/ui/text_input.h"

#include <cmath>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// A full blink: shown for the first half.
constexpr float kBlinkPeriod = 1.0f;

// UTF-8 continuation bytes have the form 10xxxxxx: "é" is C3 A9, where C3 masks to C0 (a lead
// byte) and A9 masks to 80.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text cut to `limit` code points (0: not cut).
std::string Limit(std::string text, int limit) {
  if (limit <= 0)
    return text;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cut falls on the lead byte of the first code point over the limit, so no character is
    // split: "aéb" with limit 2 stops at byte 3 and keeps "aé".
    if (!IsContinuation(text[i]) && ++count > static_cast<std::size_t>(limit)) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace

std::size_t CountCodePoints(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    count += IsContinuation(c) ? 0 : 1;
  return count;
}

void TextInput::SetText(const std::string& value) {
  std::string next = Limit(value, maxLength);
  // Compared after the cut, so a value that differs only beyond maxLength notifies nobody.
  if (next == text_)
    return;
  text_ = std::move(next);
  Show();
  onValueChanged.Raise(text_);
}

void TextInput::BeginEdit() {
  focused_ = true;
  blinkClock_ = 0.0f;
  Show();
}

void TextInput::EndEdit() {
  // A second call does nothing, which OnDisabled relies on: dropping the focus there has already
  // ended the edit.
  if (!focused_)
    return;
  focused_ = false;
  Show();
  onEndEdit.Raise(text_);
}

void TextInput::ReceiveText(std::string_view typed) {
  // Edits gather in a copy, so one batch raises onValueChanged at most once.
  std::string next = text_;
  bool finished = false;
  for (std::size_t i = 0; i < typed.size() && !finished; ++i) {
    const char c = typed[i];
    if (c == '\b') {
      // Trailing continuation bytes go first, then the lead byte, so a backspace removes one whole
      // code point.
      while (!next.empty() && IsContinuation(next.back()))
        next.pop_back();
      if (!next.empty())
        next.pop_back();
    } else if (c == '\n' || c == '\r') {
      finished = true;
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      std::size_t end = i + 1;
      while (end < typed.size() && IsContinuation(typed[end]))
        ++end;
      // A character over the limit is dropped but the scan goes on, so a later backspace or Enter
      // in the same batch still counts.
      if (maxLength <= 0 || CountCodePoints(next) < static_cast<std::size_t>(maxLength))
        next.append(typed.substr(i, end - i));
      i = end - 1;
    }
  }
  blinkClock_ = 0.0f;  // the caret stays visible while typing
  SetText(next);
  // SetText returns early when the text is unchanged, and the restarted caret must show even then.
  Show();
  if (finished) {
    if (auto* system = engine().FindSystem<UISystem>();
        system != nullptr && system->focused() == this) {
      system->Focus(nullptr);
    } else {
      EndEdit();
    }
  }
}

void TextInput::OnPointerClick(const PointerEvent& /*event*/) {
  if (!IsInteractable())
    return;
  if (auto* system = engine().FindSystem<UISystem>()) {
    system->Focus(this);
  } else {
    BeginEdit();
  }
}

void TextInput::Show() {
  if (Text* label = textComponent.Get()) {
    if (password) {
      std::string bullets;
      for (std::size_t n = CountCodePoints(text_); n > 0; --n)
        bullets += "\u2022";
      label->text = bullets;
    } else {
      label->text = text_;
    }
    label->richText = false;
    label->caretVisible = focused_ && std::fmod(blinkClock_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
  }
  if (SceneObject* hint = placeholder.Get())
    hint->SetActive(text_.empty());
}

void TextInput::OnEnabled() {
  Selectable::OnEnabled();
  // Reflect writes text_ directly, past the limit check, so the cut is made here, without
  // notifying.
  text_ = Limit(text_, maxLength);
  Show();
}

void TextInput::OnDisabled() {
  Selectable::OnDisabled();
  if (auto* system = engine().FindSystem<UISystem>();
      system != nullptr && system->focused() == this)
    system->Focus(nullptr);
  EndEdit();
}

void TextInput::OnUpdate() {
  Selectable::OnUpdate();
  if (focused_) {
    blinkClock_ += engine().time().unscaledDeltaTime();
    Show();
  }
}

void TextInput::DescribeOperations(OperationsBuilder<TextInput>& b) {
  Selectable::DescribeOperations(b);
  b.Add("SetText", &TextInput::SetText);
}

void TextInput::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v("text", text_);
  v("textComponent", textComponent);
  v("placeholder", placeholder);
  v("password", password);
  v("maxLength", maxLength);
  v("onValueChanged", onValueChanged);
  v("onEndEdit", onEndEdit);
}

}  // namespace engine::ui
