// Controls driven by touches through the UI system: clicks against drags, releases that
// land elsewhere, toggles, hold areas and scroll views.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "support/ui_fixture.h"

namespace fs_test {
namespace {

using engine::SceneObject;
using engine::TouchPhase;
using engine::ui::Button;

// Plays touches on buttons, toggles, hold areas and scroll views and checks which control reacts
// and what its listeners hear. Touch sends a single phase, which lets a test look at the state
// between press and release, while Tap and Drag play a whole gesture. UiControlsTest supplies the
// canvas and the counting buttons; ScrollViewTest builds on it with a column of such buttons
// inside a scroll view, where a drag and a click compete for the same touch.
class UiControlsTest : public UiTest {
 protected:
  void SetUp() override { canvas = MakeCanvas(); }
  // A 200 × 200 button at `at` that counts its clicks.
  Button* MakeButton(SceneObject* parent, const std::string& name, glm::vec2 at, int& clicks) {
    SceneObject* o = MakeElement(parent, name, at, {200, 200});
    o->AddComponent<engine::ui::Image>();
    auto* button = o->AddComponent<Button>();
    button->onClick.Add([&clicks] { ++clicks; });
    return button;
  }
  SceneObject* canvas = nullptr;
};

TEST_F(UiControlsTest, ATapClicksButADragBeyondTheThresholdDoesNot) {
  int clicks = 0;
  Button* button = MakeButton(canvas, "Play", {0, 0}, clicks);
  std::vector<SceneObject*> shared;
  // ui.clicked is shared by the controls and passes on the clicked object, whereas onClick belongs
  // to one button.
  ui.clicked.Add([&](SceneObject* o) { shared.push_back(o); });
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(shared, (std::vector<SceneObject*>{&button->object()}));
  // A wobble inside the threshold (24 design pixels) is still a tap.
  Drag({0, 0}, {20, 0});
  EXPECT_EQ(clicks, 2);
  // Past it, the touch is a drag even though it ends on the button.
  Drag({-60, 0}, {60, 0});
  // The button reaches from -100 to 100, so both ends of this drag lie on it; the 120 units
  // travelled are what rule out the click.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(shared.size(), 2u);
}

TEST_F(UiControlsTest, TheReleaseGoesToThePressedButtonWhereverItLands) {
  int clicksA = 0;
  int clicksB = 0;
  // A covers x from -400 to -200 and B from 200 to 400, so a point on one is clear of the other.
  Button* a = MakeButton(canvas, "A", {-300, 0}, clicksA);
  Button* b = MakeButton(canvas, "B", {300, 0}, clicksB);
  Touch(TouchPhase::Began, {-300, 0});
  EXPECT_TRUE(a->isPressed());
  Touch(TouchPhase::Moved, {300, 0});
  EXPECT_TRUE(a->isPressed());  // no scroll view to hand the drag to: A keeps the touch
  EXPECT_FALSE(b->isPressed());
  Touch(TouchPhase::Ended, {300, 0});
  EXPECT_FALSE(a->isPressed());
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);

  // A slip that stays on A, inside the threshold, is still a click on A.
  Touch(TouchPhase::Began, {-300, 0});
  // The slip is about 11 units long (10 across, 5 up), below the threshold of 24.
  Touch(TouchPhase::Moved, {-290, 5});
  Touch(TouchPhase::Ended, {-290, 5});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  // A cancelled touch (focus lost) never clicks.
  Touch(TouchPhase::Began, {300, 0});
  Touch(TouchPhase::Cancelled, {300, 0});
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicksB, 0);
}

TEST_F(UiControlsTest, ButtonsThatAreNotInteractableSwallowTheTouch) {
  int under = 0;
  int over = 0;
  MakeButton(canvas, "Under", {0, 0}, under);
  // Made after Under at the same place, so it lies on top and is the first to be found by the
  // touch.
  Button* top = MakeButton(canvas, "Over", {0, 0}, over);
  top->interactable = false;
  int sounds = 0;
  ui.clicked.Add([&](SceneObject*) { ++sounds; });
  Tap({0, 0});
  // The disabled button still takes the touch: nothing falls through to Under, and the shared
  // signal stays silent too.
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 0);
  EXPECT_EQ(sounds, 0);
  EXPECT_FALSE(top->isPressed());

  top->interactable = true;
  auto* group = canvas->AddComponent<engine::ui::CanvasGroup>();
  // The group sits on the canvas and switches off the button beneath it, although the button's own
  // flag is true again.
  group->interactable = false;
  Tap({0, 0});
  EXPECT_EQ(over, 0);
  group->interactable = true;
  Tap({0, 0});
  EXPECT_EQ(over, 1);
  // Code can click it too, under the same rule.
  top->Click();
  EXPECT_EQ(over, 2);
  top->interactable = false;
  top->Click();
  EXPECT_EQ(over, 2);
}

TEST_F(UiControlsTest, PressedButtonsTintAndShrinkAndComeBack) {
  int clicks = 0;
  Button* button = MakeButton(canvas, "Shop", {0, 0}, clicks);
  // Without a fade the colours change in one step, so they can be compared exactly after a frame.
  button->fadeDuration = 0.0f;
  auto* image = button->GetComponent<engine::ui::Image>();
  auto* rect = button->GetComponent<engine::ui::RectTransform>();
  Touch(TouchPhase::Began, {0, 0});
  Touch(TouchPhase::Stationary, {0, 0});
  EXPECT_EQ(image->tint, button->pressedColor);
  EXPECT_FLOAT_EQ(rect->visualScale, button->pressedScale);
  // The shrinking happens in visualScale alone; the transform keeps its own scale, so code that
  // reads it sees no change.
  EXPECT_EQ(button->transform().localScale(), glm::vec3(1.0f));
  Touch(TouchPhase::Ended, {0, 0});
  Idle();
  EXPECT_EQ(image->tint, button->normalColor);
  EXPECT_FLOAT_EQ(rect->visualScale, 1.0f);
  button->interactable = false;
  // The disabled colour appears on a plain frame, with no touch involved.
  Idle();
  EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(UiControlsTest, TogglesFlipOnClickAndNotifyOnlyOnChange) {
  SceneObject* o = MakeElement(canvas, "Sound", {0, 0}, {200, 120});
  o->AddComponent<engine::ui::Image>();
  SceneObject* on = MakeElement(o, "On", {0, 0}, {50, 50});
  SceneObject* off = MakeElement(o, "Off", {0, 0}, {50, 50});
  auto* toggle = o->AddComponent<engine::ui::Toggle>();
  toggle->graphicOn = on;
  toggle->graphicOff = off;
  std::vector<bool> heard;
  toggle->onValueChanged.Add([&](bool v) { heard.push_back(v); });
  // The graphics follow the silent change as well; that heard is still empty further down shows
  // that no listener was called.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  toggle->SetIsOn(true);  // already on: nobody hears of it
  EXPECT_TRUE(heard.empty());
  Tap({0, 0});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // The tap has already turned it off, so this call changes nothing and adds no entry. The two
  // entries come from the tap and from the call after this one.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(UiControlsTest, HoldAreasReportDownAndUpWhereverTheTouchEnds) {
  SceneObject* o = MakeElement(canvas, "Hold", {0, 0}, {300, 300});
  o->AddComponent<engine::ui::TouchArea>();
  auto* hold = o->AddComponent<engine::ui::HoldArea>();
  std::vector<std::string> heard;
  hold->onPointerDown.Add([&] { heard.push_back("down"); });
  hold->onPointerUp.Add([&] { heard.push_back("up"); });
  Touch(TouchPhase::Began, {0, 0});
  EXPECT_TRUE(hold->held());
  for (int i = 0; i < 30; ++i)
    Touch(TouchPhase::Stationary, {0, 0});
  // Thirty frames of 1/60 s make 0.5 s. The tolerance is far smaller than a frame, so the frame of
  // the press itself must not be counted.
  EXPECT_NEAR(hold->heldFor(), 30.0f / 60.0f, 1e-3f);
  // The area ends 150 units from its centre, so this point is well outside it, and the hold goes
  // on regardless.
  Touch(TouchPhase::Moved, {500, 800});
  EXPECT_TRUE(hold->held());
  Touch(TouchPhase::Ended, {500, 800});
  EXPECT_FALSE(hold->held());
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
}

// Ten rows of 200 make a column 2000 high in a view 800 high, which leaves 1200 units to scroll.
class ScrollViewTest : public UiControlsTest {
 protected:
  void SetUp() override {
    // Has to come first, since it creates the canvas that the view is placed on.
    UiControlsTest::SetUp();
    view = MakeElement(canvas, "View", {0, 0}, {600, 800});
    view->AddComponent<engine::ui::TouchArea>();
    view->AddComponent<engine::ui::RectMask>();
    SceneObject* content = MakeElement(view, "Content", {0, 0}, {600, 10});
    auto* rect = content->GetComponent<engine::ui::RectTransform>();
    // Anchors and pivot pin the content to the view's top edge across its full width. That makes
    // anchoredPosition.y 0 at the top of the list and larger the further it is scrolled.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 10};
    auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->controlChildWidth = true;
    // Lets the content grow from its initial height of 10 to the height of its rows.
    column->fitHeight = true;
    for (int i = 0; i < 10; ++i)
      rows.push_back(MakeButton(content, "Row" + std::to_string(i), {0, 0}, clicks));
    for (Button* row : rows)
      row->GetComponent<engine::ui::RectTransform>()->sizeDelta = {600, 200};
    scroll = view->AddComponent<engine::ui::ScrollView>();
    scroll->content = rect;
    contentRect = rect;
    // Runs a frame so that the rows are laid out before a test touches them.
    Idle();
  }
  SceneObject* view = nullptr;
  engine::ui::ScrollView* scroll = nullptr;
  engine::ui::RectTransform* contentRect = nullptr;
  std::vector<Button*> rows;
  int clicks = 0;
};

TEST_F(ScrollViewTest, DraggingScrollsAndLetsGoOfTheButtonUnderTheFinger) {
  // The view's top is at y 400 and the first row reaches down to 200, so this is the row's centre.
  Touch(TouchPhase::Began, {0, 300});
  EXPECT_TRUE(rows[0]->isPressed());
  // Moves 40 units, past the click threshold of 24, so the touch passes from the row to the scroll
  // view.
  Touch(TouchPhase::Moved, {0, 340});
  EXPECT_FALSE(rows[0]->isPressed());  // the scroll view took the touch over
  EXPECT_TRUE(scroll->dragging());
  Touch(TouchPhase::Moved, {0, 500});
  // The full way from 300 to 500 counts, including the part travelled before the scroll view took
  // over.
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 200.0f);
  Touch(TouchPhase::Ended, {0, 500});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());
  // 200 of 1200 is about 0.167; the tolerance of 0.05 allows for 60 units of difference.
  EXPECT_NEAR(scroll->NormalizedPosition().y, 200.0f / 1200.0f, 0.05f);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndSlowsDown) {
  Drag({0, -100}, {0, 100}, 4);  // 200 design units in four frames
  const float released = contentRect->anchoredPosition.y;
  const float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0.0f);
  for (int i = 0; i < 20; ++i)
    Idle();
  EXPECT_GT(contentRect->anchoredPosition.y, released);
  EXPECT_GT(scroll->velocity().y, 0.0f);
  EXPECT_LT(scroll->velocity().y, speed);
  for (int i = 0; i < 600; ++i)
    Idle();
  // The speed has to reach exactly zero, not just become small, or the list would keep creeping.
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  // At rest inside its range: 10 rows of 200 in an 800-high view scroll 1200 at most.
  EXPECT_GT(contentRect->anchoredPosition.y, released);
  EXPECT_LE(contentRect->anchoredPosition.y, 1200.5f);
}

TEST_F(ScrollViewTest, PulledPastTheTopItStretchesAndSpringsBack) {
  Touch(TouchPhase::Began, {0, 0});
  Touch(TouchPhase::Moved, {0, -150});
  Touch(TouchPhase::Moved, {0, -400});
  const float pulled = contentRect->anchoredPosition.y;
  EXPECT_LT(pulled, 0.0f);
  // Pulling down by 400 moves the content below 0 but by less than the finger travelled.
  EXPECT_GT(pulled, -400.0f);  // it resists
  Touch(TouchPhase::Ended, {0, -400});
  for (int i = 0; i < 120; ++i)
    Idle();
  EXPECT_NEAR(contentRect->anchoredPosition.y, 0.0f, 0.5f);

  scroll->movement = engine::ui::ScrollMovement::Clamped;
  Touch(TouchPhase::Began, {0, 0});
  Touch(TouchPhase::Moved, {0, -400});
  // The pull that stretched the list before leaves a clamped one where it is, even while the
  // finger is still down.
  EXPECT_NEAR(contentRect->anchoredPosition.y, 0.0f, 1e-3f);
  Touch(TouchPhase::Ended, {0, -400});
  Idle();
}

TEST_F(ScrollViewTest, ATapOnARowStillClicksIt) {
  // The second row spans y from 200 down to 0, so this is its centre. The rows share one counter.
  Tap({0, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.IsPointerOverUI(Screen({0, -300})));
}

}  // namespace
}  // namespace fs_test
