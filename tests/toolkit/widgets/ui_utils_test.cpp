/*
 * Lays out a button, input blockers and plain graphics on one canvas and asks
 * UIUtils::IsInputBlocked about a point on each. A control or a blocker under the point blocks it,
 * even with another graphic on top, while a graphic that merely catches touches does not. Points
 * are given in canvas units and turned into screen positions by Screen.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "support/ui_fixture.h"
#include "toolkit/widgets/ui_input_blocker.h"
#include "toolkit/widgets/ui_invisible_graphics.h"
#include "toolkit/widgets/ui_utils.h"

namespace fs_test {
namespace {

using toolkit::UIUtils;

class InputBlockedTest : public UiTest {
 protected:
  InputBlockedTest() {
    engine::SceneObject* canvas = MakeCanvas();
    MakeElement(canvas, "Background", {0, 0}, {1080, 1920})->AddComponent<engine::ui::Image>();
    // Everything but the background and the button's icon has a band of its own, so each point
    // tests one case: Tap, for instance, covers y from -250 to -150 and Bar from -400 to -300.
    engine::SceneObject* button = MakeElement(canvas, "Play", {0, -600}, {400, 160});
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>();
    auto* icon = MakeElement(button, "Icon", {0, 0}, {80, 80})->AddComponent<engine::ui::Image>();
    // The icon takes touches itself and covers x from -40 to 40 on the button. The point at x 150
    // therefore misses it and meets the button's picture, while the one at x 0 meets the icon
    // first.
    icon->raycastTarget = true;
    auto* label =
        MakeElement(canvas, "Title", {0, 600}, {600, 120})->AddComponent<engine::ui::Text>();
    label->text = "FORTUNE";
    label->raycastTarget = true;
    engine::SceneObject* strip = MakeElement(canvas, "Strip", {0, 300}, {1080, 100});
    strip->AddComponent<engine::ui::Image>()->color.w = 0;  // invisible, still touched
    strip->AddComponent<engine::ui::InputBlocker>();
    // The screens' own names for invisible touch surfaces and blockers.
    MakeElement(canvas, "Tap", {0, -200}, {1080, 100})->AddComponent<toolkit::UITouchable>();
    engine::SceneObject* bar = MakeElement(canvas, "Bar", {0, -350}, {1080, 100});
    bar->AddComponent<toolkit::UINonDrawingGraphic>();
    bar->AddComponent<toolkit::UIInputBlocker>();
    engine.RunFrame();
  }
};

TEST_F(InputBlockedTest, ButtonsAndBlockersBlockPlainGraphicsDoNot) {
  struct Case {
    glm::vec2 point;
    bool blocked;
    const char* what;
  };
  const Case cases[] = {
      {{150, -600}, true, "the button's own picture"},
      {{0, -600}, true, "an icon over the button: the button lies below it"},
      {{0, 600}, false, "a plain text"},
      {{-400, 300}, true, "an input blocker"},
      {{0, 0}, false, "the background picture"},
      {{0, -200}, false, "an invisible touch area without a control"},
      {{0, -350}, true, "a UIInputBlocker on an invisible graphic"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIUtils::IsInputBlocked(engine, Screen(c.point)), c.blocked) << c.what;
  // The invisible area still takes the touch: it is what a tap there reaches first.
  const auto hits = ui.RaycastAll(Screen({0, -200}));
  // An ASSERT, so that the test ends here when nothing was hit: front() on an empty list is
  // undefined.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().graphic->object().name(), "Tap");
}

}  // namespace
}  // namespace fs_test
