// Click sounds: every button click and toggle change plays the controller's sound.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "toolkit/audio/button_sounds_controller.h"
#include "toolkit/toolkit_world.h"

namespace toolkit {
namespace {

using testing::ToolkitWorld;

TEST(ButtonClickSound, ButtonClicksAndToggleChangesPlayTheClickSound) {
  ToolkitWorld f;
  // The type goes into the registry under its name before the first component of it is created on
  // the scene object.
  f.engine.registry().Register<ButtonSoundsController>("ButtonSoundsController");
  auto* controller = f.engine.CreateObject("Sounds")->AddComponent<ButtonSoundsController>();
  controller->clickSound.clip = f.Sound("click");
  engine::SceneObject* play = f.engine.CreateObject("Play");
  auto* button = play->AddComponent<engine::ui::Button>();
  play->AddComponent<ButtonClickSound>();
  engine::SceneObject* music = f.engine.CreateObject("Music");
  auto* toggle = music->AddComponent<engine::ui::Toggle>();
  music->AddComponent<ButtonClickSound>();
  f.Frames(1);  // the sounds wire themselves when first active
  // The second flip turns the toggle back, so a change in either direction has to play: one click
  // plus two flips make the three entries expected below.
  button->Click();
  toggle->Flip();
  toggle->Flip();
  EXPECT_EQ(f.TakePlays(), (std::vector<std::string>{"click@SFX", "click@SFX", "click@SFX"}));
}

// The component has no clip of its own and there is no controller to supply one, so the click must
// pass without playing anything.
TEST(ButtonClickSound, WithoutAControllerAClickIsSilent) {
  ToolkitWorld f;
  engine::SceneObject* play = f.engine.CreateObject("Play");
  auto* button = play->AddComponent<engine::ui::Button>();
  play->AddComponent<ButtonClickSound>();
  // This frame lets the component wire itself to the button. Without it the click would be silent
  // for that reason alone and the test would prove nothing.
  f.Frames(1);
  button->Click();
  EXPECT_TRUE(f.TakePlays().empty());
}

// A control chooses its sound: the shared click, its own, or none (no ButtonClickSound).
TEST(ButtonClickSound, AControlPlaysItsOwnSoundOrNoneWithoutTheComponent) {
  ToolkitWorld f;
  f.engine.registry().Register<ButtonSoundsController>("ButtonSoundsController");
  auto* controller = f.engine.CreateObject("Sounds")->AddComponent<ButtonSoundsController>();
  controller->clickSound.clip = f.Sound("click");
  auto* plain = f.engine.CreateObject("Plain")->AddComponent<engine::ui::Button>();
  plain->object().AddComponent<ButtonClickSound>();
  auto* own = f.engine.CreateObject("Own")->AddComponent<engine::ui::Button>();
  // A clip in the component's own sound takes precedence over the controller's shared one, so this
  // button plays "coin" although a controller with "click" exists.
  own->object().AddComponent<ButtonClickSound>()->sound.clip = f.Sound("coin");
  auto* silent = f.engine.CreateObject("Silent")->AddComponent<engine::ui::Button>();
  f.Frames(1);
  plain->Click();
  own->Click();
  silent->Click();
  // Three clicks give two plays, in click order; the button without the component adds no entry.
  EXPECT_EQ(f.TakePlays(), (std::vector<std::string>{"click@SFX", "coin@SFX"}));
}

}  // namespace
}  // namespace toolkit
