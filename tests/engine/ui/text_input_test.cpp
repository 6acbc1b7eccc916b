// Text fields: focus by tap, typing with backspace and Enter, limits, masking, and the
// end of an edit wherever it comes from.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "support/ui_fixture.h"

namespace fs_test {
namespace {

using engine::SceneObject;
using engine::ui::TextInput;

// Drives a text field with simulated taps and injected characters, then checks the field, its
// label, its placeholder and the system's focus. SetUp hangs two listeners on the field that
// append to ended and changes, so a test can compare the whole sequence of notifications, and a
// repeated one shows up as well as a wrong one. Characters go through Type, which needs the field
// focused by a tap first.
class TextInputTest : public UiTest {
 protected:
  void SetUp() override {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = MakeElement(canvas, "Name", {0, 0}, {600, 120});
    o->AddComponent<engine::ui::Image>();
    SceneObject* label = MakeElement(o, "Text", {0, 0}, {560, 100});
    text = label->AddComponent<engine::ui::Text>();
    hint = MakeElement(o, "Placeholder", {0, 0}, {560, 100});
    hint->AddComponent<engine::ui::Text>()->text = "Your name";
    field = o->AddComponent<TextInput>();
    field->textComponent = text;
    field->placeholder = hint;
    field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
    field->onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
    other = MakeElement(canvas, "Elsewhere", {0, 600}, {200, 200});
    other->AddComponent<engine::ui::Image>();
    Idle();
  }
  void Type(const std::string& typed) {
    engine.input().InjectText(typed);
    Idle();
    // Leaves nothing injected for the frames that follow, so the same characters are not offered
    // twice.
    engine.input().InjectText("");
  }
  TextInput* field = nullptr;
  engine::ui::Text* text = nullptr;
  SceneObject* hint = nullptr;
  SceneObject* other = nullptr;
  std::vector<std::string> ended;
  std::vector<std::string> changes;
};

TEST_F(TextInputTest, ATapFocusesAndTypingEditsTheText) {
  EXPECT_TRUE(hint->activeSelf());
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  Tap({0, 0});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(ui.focused(), field);
  EXPECT_TRUE(engine.input().textInputWanted());  // the keyboard comes up
  Type("Zoë");
  // The backspaces take ë and o, leaving "Z", to which "é!" is added. Deleting by bytes would use
  // up both on the two bytes of ë and leave "Zo".
  Type("\b\bé!");
  EXPECT_EQ(field->text(), "Zé!");
  EXPECT_EQ(text->text, "Zé!");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(text->richText);  // typed brackets show as typed
  // One entry per Type call, not per character: the second call carries four characters and
  // reports once.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zé!"}));
  Type("\n");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ui.focused(), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"Zé!"}));
  Idle();
  EXPECT_FALSE(engine.input().textInputWanted());
}

TEST_F(TextInputTest, APressElsewhereEndsTheEditOnce) {
  Tap({0, 0});
  Type("Ada");
  Tap({0, 600});
  EXPECT_FALSE(field->isFocused());
  // The edit is already over here, so this second tap must not add another entry to ended.
  Tap({0, 600});
  EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));
  // Tapping the field again keeps typing where it was.
  Tap({0, 0});
  Type(" L");
  // The edit ends inside SetActive, before another frame runs; the system's focus is checked one
  // frame later.
  field->object().SetActive(false);  // a field that goes away ends its edit
  EXPECT_EQ(ended, (std::vector<std::string>{"Ada", "Ada L"}));
  Idle();
  EXPECT_EQ(ui.focused(), nullptr);
}

TEST_F(TextInputTest, LimitsAndMaskingApplyToWhatIsTyped) {
  field->maxLength = 4;
  field->password = true;
  Tap({0, 0});
  // The literal is split because a hex escape swallows the hex digits after it: "\x01d" would be
  // one character. The two control characters are dropped, and of "abcdefg" the limit keeps four.
  Type(
      "abc\x01"
      "d\x7f"
      "efg");
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_EQ(text->text, "\u2022\u2022\u2022\u2022");
  field->SetText("ünïcödé");
  // SetText obeys the limit too, counted in code points: these four take six bytes.
  EXPECT_EQ(field->text(), "ünïc");
  EXPECT_EQ(engine::ui::CountCodePoints(field->text()), 4u);
  // One backspace more than there are characters, so the last one meets an empty text.
  Type("\b\b\b\b\b");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->activeSelf());
}

TEST_F(TextInputTest, TheCaretBlinksOnlyWhileFocused) {
  EXPECT_FALSE(text->caretVisible);
  Tap({0, 0});
  int shown = 0;
  for (int i = 0; i < 60; ++i) {
    Idle();
    shown += text->caretVisible ? 1 : 0;
  }
  // A caret that stays on would count 60 and one that stays off 0; both fail.
  EXPECT_GT(shown, 20);
  EXPECT_LT(shown, 40);
  ui.Focus(nullptr);
  EXPECT_FALSE(text->caretVisible);
}

}  // namespace
}  // namespace fs_test
