/*
 * Drives the menu set of MenuScreens and checks which menus are active, what the popup stack holds
 * and which events are raised. The first group is about the stack: the back key, repeated shows,
 * and the application and run events that switch screens. The second is about how a single menu
 * comes and goes, by activation alone or through animator triggers. The main menu is shown by the
 * first frame, so tests that need it in the stack run one frame before they show anything else.
 */
#include <functional>
#include <set>

#include "toolkit/menus/back_key_guard.h"
#include "ui/menu_screens_fixture.h"

namespace {

using game::testing::MenuScreens;
using Names = std::vector<std::string>;

TEST(UIMenus, StartHiddenThenTheMainMenuOnTheFirstFrame) {
  MenuScreens f;
  // Four top-level screens, three popups and two animated menus.
  EXPECT_EQ(f.menus->AllSubMenus().size(), 9u);
  EXPECT_TRUE(f.Stack().empty());
  EXPECT_FALSE(f.Menu("MainMenu").object().activeSelf());
  EXPECT_FALSE(f.Menu("GameOver").object().activeSelf());  // inactive ones are found too
  EXPECT_EQ(f.Menu("GameOver").menuController.Get(), f.menus);
  f.engine.RunFrame();
  EXPECT_EQ(f.Stack(), Names{"MainMenu"});
  EXPECT_TRUE(f.Menu("MainMenu").object().activeSelf());
}

TEST(UIMenus, BackHidesTheTopmostMenuThatTakesIt) {
  MenuScreens f;
  f.engine.RunFrame();
  f.Menu("Settings").Show();
  f.Menu("Shop").Show();
  // The stack lists the lowest menu first, and each press hides one menu at most: first Shop, then
  // Settings.
  f.PressBack();
  EXPECT_EQ(f.Stack(), (Names{"MainMenu", "Settings"}));
  EXPECT_FALSE(f.Menu("Shop").object().activeSelf());
  f.PressBack();
  EXPECT_EQ(f.Stack(), Names{"MainMenu"});
  f.PressBack();  // the main menu keeps the key
  EXPECT_EQ(f.Stack(), Names{"MainMenu"});
  EXPECT_TRUE(f.Menu("MainMenu").object().activeSelf());
}

// Something over every menu (a full-screen ad) that keeps the back key from them.
class HoldingBack final : public engine::Component, public toolkit::IBackKeyGuard {
 public:
  // Read again for later presses and not fixed at registration: the test clears the flag while the
  // guard stays registered, and the next press reaches the menus.
  [[nodiscard]] bool BackKeyTaken() const override { return taken; }
  bool taken = true;
};

TEST(UIMenus, BackWaitsWhileSomethingAboveTheMenusHoldsIt) {
  MenuScreens f;
  f.engine.RunFrame();
  f.Menu("Settings").Show();
  auto* guard = f.engine.CreateObject("Ad")->AddComponent<HoldingBack>();
  toolkit::IBackKeyGuard::Register(f.engine, *guard);
  f.PressBack();
  EXPECT_EQ(f.Stack(), (Names{"MainMenu", "Settings"}));
  guard->taken = false;
  f.PressBack();
  EXPECT_EQ(f.Stack(), Names{"MainMenu"});
}

TEST(UIMenus, BackPassesARefusingTopMenuToTheOneBelow) {
  MenuScreens f;
  f.engine.RunFrame();
  f.Menu("Settings").Show();
  f.Menu("Confirm").Show();
  f.PressBack();
  // Settings is taken out from the middle of the stack; Confirm, which does not take the key,
  // keeps its place above the main menu.
  EXPECT_EQ(f.Stack(), (Names{"MainMenu", "Confirm"}));
  EXPECT_FALSE(f.Menu("Settings").object().activeSelf());
  EXPECT_TRUE(f.Menu("Confirm").object().activeSelf());
}

TEST(UIMenus, ShowTwiceHideOnceLeavesTheStack) {
  MenuScreens f;
  f.Menu("Settings").Show();
  f.Menu("Confirm").Show();
  f.Menu("Settings").Show();
  // No frame has run, so the main menu is not in the list. Show adds an entry even for a menu that
  // is already there, and the single Hide below removes both entries for Settings.
  EXPECT_EQ(f.Stack(), (Names{"Settings", "Confirm", "Settings"}));
  f.Menu("Settings").Hide();
  EXPECT_EQ(f.Stack(), Names{"Confirm"});
  EXPECT_FALSE(f.Menu("Settings").object().activeSelf());
  // The first Hide has already put Settings in this set; without clearing it the check below would
  // pass even if the second raised nothing.
  f.hidden.clear();
  f.Menu("Settings").Hide();  // again: harmless, the event still comes
  EXPECT_EQ(f.hidden.count("Settings"), 1u);
  EXPECT_EQ(f.Stack(), Names{"Confirm"});
}

TEST(UIMenus, EachRootEventShowsItsScreenAndHidesEveryOtherMenu) {
  struct Case {
    const char* event;
    std::function<void(MenuScreens&)> raise;
    std::string screen;
  };
  const Case cases[] = {
      {"onGameExited", [](MenuScreens& f) { f.app->onGameExited.Raise(); }, "MainMenu"},
      {"onGameStarted", [](MenuScreens& f) { f.core->onGameStarted.Raise(); }, "CoreGame"},
      {"onGameOver", [](MenuScreens& f) { f.core->onGameOver.Raise(); }, "GameOver"},
      {"onLevelCleared", [](MenuScreens& f) { f.app->onLevelCleared.Raise(); }, "Victory"},
      {"onRevive", [](MenuScreens& f) { f.core->onRevive.Raise(); }, "CoreGame"},
  };
  for (const Case& c : cases) {
    // A new set of menus for each case, so that no event starts from the stack or the hidden names
    // left by the one before.
    MenuScreens f;
    f.engine.RunFrame();
    f.Menu("Shop").Show();
    f.Menu("Confirm").Show();
    // Drops the names of menus hidden before the event, so that what is found later was caused by
    // it.
    f.hidden.clear();
    c.raise(f);
    // The main menu, shown at start, is listed twice after a return to it.
    const Names stack = f.Stack();
    EXPECT_EQ(std::set<std::string>(stack.begin(), stack.end()), std::set<std::string>{c.screen})
        << c.event;
    EXPECT_TRUE(f.Menu(c.screen).object().activeSelf()) << c.event;
    for (const auto& menu : f.menus->AllSubMenus()) {
      const std::string& name = menu->object().name();
      // Hiding covers menus that were never shown as well, so the other eight must all have raised
      // onHide. The chosen screen must not, even when it is the main menu and already up.
      EXPECT_EQ(f.hidden.count(name), name == c.screen ? 0u : 1u) << c.event << ": " << name;
    }
    EXPECT_FALSE(f.Menu("Shop").object().activeSelf()) << c.event;
    EXPECT_FALSE(f.Menu("Confirm").object().activeSelf()) << c.event;
  }
}

TEST(UIMenus, AWinWithoutAVictoryScreenHidesEveryMenu) {
  MenuScreens f;
  f.engine.RunFrame();
  f.Menu("Shop").Show();
  // With no victory screen to show, the event must still clear away the main menu and Shop.
  f.rootController->victory = {};
  f.hidden.clear();
  f.app->onLevelCleared.Raise();
  EXPECT_TRUE(f.Stack().empty());
  // The set keeps each name once, so equal sizes mean that every menu raised onHide, not that one
  // raised it often.
  EXPECT_EQ(f.hidden.size(), f.menus->AllSubMenus().size());
}

TEST(UIMenus, ScreensAreSetUpOnceWithTheApplication) {
  MenuScreens f;
  for (const char* name : {"MainMenu", "CoreGame", "GameOver", "Victory", "Shop"}) {
    auto* menu = dynamic_cast<game::UIMenu*>(&f.Menu(name));
    ASSERT_NE(menu, nullptr) << name;
    // The fixture hands the application to the root controller alone, and no frame runs here, so
    // the screens must have received it by the end of the root's activation.
    EXPECT_EQ(menu->appController.Get(), f.app) << name;
  }
}

TEST(UIMenuShowHide, WithoutAnAnimatorByActivationAlone) {
  MenuScreens f;
  auto& settings = f.Menu("Settings");
  settings.Show();
  EXPECT_TRUE(settings.object().activeSelf());
  // No frame runs before this, so onShow has to be raised within Show itself; back() needs at
  // least one entry.
  EXPECT_EQ(f.shown.back(), "Settings");
  settings.Hide();
  EXPECT_FALSE(settings.object().activeSelf());
}

TEST(UIMenuShowHide, ShowAndHideTriggersAnimateBothWays) {
  MenuScreens f;
  auto& menu = f.Menu("Animated");
  auto& animator = f.AnimatorOf("Panel");
  menu.Show();
  EXPECT_TRUE(f.root->FindDeep("Blur")->activeSelf());
  EXPECT_TRUE(animator.GetBool("Show"));
  EXPECT_FALSE(animator.GetBool("Hide"));
  // No frame runs in this test, so the hide clip never plays to its end. The menu leaves the stack
  // at once but stays active with the Hide trigger set.
  menu.Hide();
  EXPECT_TRUE(menu.object().activeSelf());  // the hide clip ends it
  EXPECT_TRUE(animator.GetBool("Hide"));
  EXPECT_FALSE(animator.GetBool("Show"));
  EXPECT_TRUE(f.Stack().empty());
  // Shown again in the middle of hiding: Show must also clear the pending Hide trigger, or both
  // would be set together.
  menu.Show();
  EXPECT_TRUE(animator.GetBool("Show"));
  EXPECT_FALSE(animator.GetBool("Hide"));
  // Deactivates the menu directly, without waiting for a clip.
  menu.DisableNow();
  EXPECT_FALSE(menu.object().activeSelf());
  EXPECT_TRUE(f.root->FindDeep("Blur")->activeSelf());  // never turned off by the menu
}

TEST(UIMenuShowHide, AShowOnlyControllerAnimatesInAndHidesAtOnce) {
  MenuScreens f;
  auto& menu = f.Menu("PopIn");
  menu.Show();
  EXPECT_TRUE(f.AnimatorOf("PopIn").GetBool("Show"));
  EXPECT_TRUE(menu.HasAnimatorParameter("Show"));
  // The controller declares Show but no Hide. With no clip to end the hiding, Hide has to
  // deactivate the menu itself.
  EXPECT_FALSE(menu.HasAnimatorParameter("Hide"));
  menu.Hide();
  EXPECT_FALSE(menu.object().activeSelf());
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Warning), 0);  // no undeclared trigger set
}

TEST(UIMenuShowHide, AnInactiveAnimatorObjectIsNotAskedAtAll) {
  MenuScreens f;
  auto& menu = f.Menu("Animated");
  // Panel carries the animator. While its object is off, even the parameters its controller
  // declares count as absent, so showing and hiding fall back on activation alone.
  f.root->FindDeep("Panel")->SetActive(false);
  menu.Show();
  EXPECT_FALSE(menu.HasAnimatorParameter("Show"));
  menu.Hide();
  EXPECT_FALSE(menu.object().activeSelf());  // no "Hide" found: deactivated at once
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Warning), 0);
}

TEST(UIMenuShowHide, InteractionsCarryTheMenuName) {
  MenuScreens f;
  std::string seen;
  f.Menu("Shop").onInteraction.Add(
      [&seen](const std::string& menu, const std::string& id) { seen = menu + "/" + id; });
  // The caller gives only the id; the menu adds its own name in front, so a listener can tell
  // which menu it came from.
  f.Menu("Shop").OnInteraction("buy");
  EXPECT_EQ(seen, "Shop/buy");
}

}  // namespace
