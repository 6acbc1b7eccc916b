#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "toolkit/widgets/ui_utils.h"

namespace fs_test {
namespace {

using toolkit::UIUtils;

class InputBlockedTest : public UiTest {
 protected:
  InputBlockedTest() {
    engine::SceneObject* canvas = MakeCanvas();
    MakeElement(canvas, "Background", {0, 0}, {1080, 1920})->AddComponent<engine::ui::Image>();
    engine::SceneObject* button = MakeElement(canvas, "Play", {0, -600}, {400, 160});
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>();
    auto* icon = MakeElement(button, "Icon", {0, 0}, {80, 80})->AddComponent<engine::ui::Image>();
    icon->raycastTarget = true;
    auto* label =
        MakeElement(canvas, "Title", {0, 600}, {600, 120})->AddComponent<engine::ui::Text>();
    label->text = "FORTUNE";
    label->raycastTarget = true;
    engine::SceneObject* strip = MakeElement(canvas, "Strip", {0, 300}, {1080, 100});
    strip->AddComponent<engine::ui::Image>()->color.w = 0;  // invisible, still touched
    strip->AddComponent<engine::ui::InputBlocker>();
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
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIUtils::IsInputBlocked(engine, Screen(c.point)), c.blocked) << c.what;
}

}  // namespace
}  // namespace fs_test
