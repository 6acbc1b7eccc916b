/*
 * Sends touches to a canvas and checks that a hand picture follows the finger and that its
 * animator's IsVisible flag goes on and off with the touch, but only while showHumanHand is set in
 * the tuning. The fixture takes the hand's animator controller from the loaded menu content, adds
 * a tuning record of its own and wires both to the display before the canvas is activated.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/asset_database.h"
#include "support/locale_fixture.h"
#include "support/ui_fixture.h"
#include "ui/screen_types.h"
#include "ui/widgets/ui_display_on_touch.h"

namespace fs_test {
namespace {

class TutorialHandTest : public UiTest {
 protected:
  TutorialHandTest() {
    // Comes before LoadFolder, because the content names these types.
    RegisterTypesUpToScreens(engine, assets);
    for (const auto& e : assets.LoadFolder(std::string(FS_FIXTURES_DIR) + "/menus"))
      ADD_FAILURE() << e.ToString();
    // Kept so that a test can change the tuning after it has been assigned. records.Last() below
    // means this same record only as long as no other is added in between.
    core = &records.Add<game::CoreDef>("tuning/core");
    engine::SceneObject* canvas = MakeCanvas();
    canvas->SetActive(false);
    engine::SceneObject* handObject = MakeElement(canvas, "Hand", {0, 0}, {120, 120});
    hand = handObject->AddComponent<engine::Animator>();
    hand->controller.Assign(assets.FindEntry("animation/hand"));
    rect = handObject->GetComponent<engine::ui::RectTransform>();
    display = canvas->AddComponent<game::UIDisplayOnTouch>();
    display->coreDef.Assign(records.Last());
    display->humanHandAnim = hand;
    canvas->SetActive(true);
    Idle();
  }
  // The scene goes before the animator controller it plays.
  ~TutorialHandTest() override { engine.Shutdown(); }

  engine::AssetDatabase assets{engine};
  RecordStore records;
  game::CoreDef* core = nullptr;
  engine::Animator* hand = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  game::UIDisplayOnTouch* display = nullptr;
};

TEST_F(TutorialHandTest, FollowsTheFingerWhileTheTuningAsksForIt) {
  // Set when the display is already active, so the switch has to be read at the touch and not once
  // at activation.
  core->showHumanHand = true;
  EXPECT_FALSE(hand->GetBool("IsVisible"));
  Touch(engine::TouchPhase::Began, {-200, 300});
  EXPECT_TRUE(display->isShown);
  EXPECT_TRUE(hand->GetBool("IsVisible"));
  EXPECT_NEAR(rect->anchoredPosition.x, -200.0f, 0.5f);
  EXPECT_NEAR(rect->anchoredPosition.y, 300.0f, 0.5f);
  Touch(engine::TouchPhase::Moved, {100, -50});
  EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 0.5f);
  Touch(engine::TouchPhase::Ended, {100, -50});
  Idle();
  EXPECT_FALSE(display->isShown);
  EXPECT_FALSE(hand->GetBool("IsVisible"));
}

TEST_F(TutorialHandTest, StaysHiddenWithoutTheTuningSwitch) {
  Touch(engine::TouchPhase::Began, {-200, 300});
  EXPECT_FALSE(display->isShown);
  EXPECT_FALSE(hand->GetBool("IsVisible"));
  // With the switch off the hand is not even moved, rather than moved unseen.
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
}

}  // namespace
}  // namespace fs_test
