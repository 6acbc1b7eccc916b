// The bot's taps on buttons: a press and a release on the centre, and only on a button a
// player could reach.

#include <gtest/gtest.h>

#include "engine/content/operations.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "host/bot/button_tapper.h"
#include "support/ui_fixture.h"

namespace {

class ButtonTapperTest : public fs_test::UiTest {
 protected:
  ButtonTapperTest() {
    canvas = MakeCanvas();
    engine::SceneObject* o = MakeElement(canvas, "Play", {200, -300}, {300, 120});
    o->AddComponent<engine::ui::Image>();
    button = o->AddComponent<engine::ui::Button>();
    button->onClick.Add([this] { ++clicks; });
    Idle();  // the first layout
  }
  // Plays the tap to its end, one frame per step; the number of frames it took.
  int PlayTap() {
    int frames = 0;
    while (tapper.Step(engine.input())) {
      engine.RunFrame();
      ++frames;
    }
    engine.RunFrame();
    return frames + 1;
  }

  engine::SceneObject* canvas = nullptr;
  engine::ui::Button* button = nullptr;
  game::bot::ButtonTapper tapper;
  int clicks = 0;
};

TEST_F(ButtonTapperTest, PressesAndReleasesOnTheButtonOnce) {
  ASSERT_TRUE(tapper.Start(engine, *button));
  EXPECT_FALSE(tapper.Start(engine, *button));  // one tap at a time
  EXPECT_EQ(PlayTap(), 3);                      // press, release, finger up
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(tapper.busy());
}

TEST_F(ButtonTapperTest, LeavesButtonsAPlayerCouldNotTap) {
  button->interactable = false;
  EXPECT_FALSE(game::bot::ButtonTapper::Tappable(engine, *button));
  button->interactable = true;

  // A popup over the whole screen covers it.
  engine::SceneObject* cover = MakeCanvas(5);
  engine::SceneObject* panel = MakeElement(cover, "Popup", {0, 0}, {1080, 1920});
  panel->AddComponent<engine::ui::Image>();
  Idle();
  EXPECT_FALSE(game::bot::ButtonTapper::Tappable(engine, *button));
  EXPECT_FALSE(tapper.Start(engine, *button));
  cover->SetActive(false);
  Idle();
  EXPECT_TRUE(game::bot::ButtonTapper::Tappable(engine, *button));

  button->object().SetActive(false);
  Idle();
  EXPECT_FALSE(game::bot::ButtonTapper::Tappable(engine, *button));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTapperTest, FindsTheButtonByTheCallItsClickMakes) {
  engine::PersistentCall start;
  start.component = "UIMainMenu";
  start.call = "StartGame";
  engine::PersistentCall settings = start;
  settings.call = "OpenSettings";
  button->onClick.calls.calls = {settings};
  engine::SceneObject* o = MakeElement(canvas, "Start", {0, 300}, {300, 120});
  o->AddComponent<engine::ui::Image>();
  auto* play = o->AddComponent<engine::ui::Button>();
  play->onClick.calls.calls = {start};
  Idle();
  using game::bot::ButtonTapper;
  EXPECT_EQ(ButtonTapper::FindCalling(engine, "UIMainMenu", "StartGame"), play);
  EXPECT_EQ(ButtonTapper::FindCalling(engine, "UIMainMenu", "OpenSettings"), button);
  EXPECT_EQ(ButtonTapper::FindCalling(engine, "UIVictory", "StartGame"), nullptr);
  play->interactable = false;  // found only when it can be tapped
  EXPECT_EQ(ButtonTapper::FindCalling(engine, "UIMainMenu", "StartGame"), nullptr);
}

}  // namespace
