// The confirmation popup (the shipped quit question): actions run before the popup
// hides, a popup without a cancel action has no cancel button, and the back key cancels.

#include "host/screens/shipped_screens_fixture.h"
#include "ui/ui_confirm_popup.h"

namespace {

using game::testing::ShippedScreens;

struct Popup : ShippedScreens {
  Popup() : popup(Get<game::UIConfirmPopup>("InRun/QuitConfirm")) {
    popup.onHide.Add([this](const std::string&) { events.push_back("hidden"); });
  }
  game::UIConfirmPopup::Action Record(const std::string& what) {
    return [this, what] {
      events.push_back(what);
      EXPECT_TRUE(popup.object().activeSelf());  // still shown while the action runs
    };
  }
  game::UIConfirmPopup& popup;
  std::vector<std::string> events;
};

TEST(ConfirmPopup, EachButtonRunsItsActionThenHides) {
  struct Case {
    const char* button;
    std::vector<std::string> events;
  };
  const Case cases[] = {{"InRun/QuitConfirm/Panel/Yes", {"confirm", "hidden"}},
                        {"InRun/QuitConfirm/Panel/No", {"cancel", "hidden"}}};
  for (const Case& c : cases) {
    Popup f;
    f.popup.Show(f.Record("confirm"), f.Record("cancel"));
    EXPECT_TRUE(f.Visible("InRun/QuitConfirm/Panel/No"));
    f.Tap(c.button);
    EXPECT_EQ(f.events, c.events) << c.button;
    f.Frames(20);
    EXPECT_FALSE(f.popup.object().activeSelf()) << c.button;
  }
}

TEST(ConfirmPopup, TheBackKeyCancelsOrOnlyHidesWithoutACancelAction) {
  {
    Popup f;
    f.popup.Show(f.Record("confirm"), f.Record("cancel"));
    f.PressBack();
    EXPECT_EQ(f.events, (std::vector<std::string>{"cancel", "hidden"}));
  }
  {
    Popup f;
    f.popup.Show(f.Record("confirm"), nullptr);
    f.Frames(2);
    EXPECT_FALSE(f.Visible("InRun/QuitConfirm/Panel/No"));
    f.PressBack();
    EXPECT_EQ(f.events, std::vector<std::string>{"hidden"});
    // The popup always takes the key, whatever its hideOnBack says.
    EXPECT_FALSE(f.popup.hideOnBack);
    EXPECT_TRUE(f.popup.OnBack());
  }
}

TEST(ConfirmPopup, ASecondTapWhileItHidesRunsNothingMore) {
  Popup f;
  f.popup.Show(f.Record("confirm"), f.Record("cancel"));
  f.popup.Confirm();
  f.popup.Confirm();
  f.popup.Cancel();
  EXPECT_EQ(f.events, (std::vector<std::string>{"confirm", "hidden", "hidden", "hidden"}));
}

}  // namespace
