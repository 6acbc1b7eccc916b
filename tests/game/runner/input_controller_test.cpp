// The input controller routes the first touch to the run's listener: only in the started
// state, never from a press that began on the interface.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/runner/input_block_query.h"
#include "game/runner/input_controller.h"
#include "support/run_scene.h"

namespace {

using engine::TouchPhase;

// The interface covers the bottom 100 pixels of the screen (a button bar).
class ButtonBar final : public engine::EngineSystem, public game::IInputBlockQuery {
 public:
  bool IsInputBlocked(const glm::vec2& p) override { return p.y < 100; }
};

// A world whose levels are one plain section long.
struct OneSectionWorld : game::testing::RunWorld {
  OneSectionWorld() {
    AddSection("plain", 1);
    Progression().levels = {Level(1, 1, {{1, 1}})};
    Core().levelWidth = 6;  // steering bounds of ±3 without walls
  }
};

struct InputFixture {
  InputFixture() {
    w.engine.input().SetScreenSize(540, 960);
    w.engine.AddSystem(&bar);
    input = w.engine.CreateObject("Input")->AddComponent<game::InputController>();
    input->core = scene.core;
    scene.Prepare(0);
    EXPECT_NE(scene.core->CurrentPlayer(), nullptr);
  }
  ~InputFixture() { w.engine.RemoveSystem(&bar); }
  // One frame with the first touch in `phase` at `p`.
  void Touch(TouchPhase phase, glm::vec2 p) {
    w.engine.input().InjectTouch(phase, p);
    w.engine.RunFrame();
  }
  void Swipe(glm::vec2 from, float dx) {
    Touch(TouchPhase::Began, from);
    for (int i = 1; i <= 4; ++i)
      Touch(TouchPhase::Moved, from + glm::vec2(dx * static_cast<float>(i) / 4, 0));
    Touch(TouchPhase::Ended, from + glm::vec2(dx, 0));
  }
  game::SwerveXInputHandler* swerve() {
    return scene.core->CurrentPlayer()->movePlayer->swerveInput.Get();
  }
  OneSectionWorld w;
  game::testing::RunScene scene{w};
  ButtonBar bar;
  game::InputController* input = nullptr;
};

TEST(InputController, TouchesSteerOnlyWhileTheRunIsStarted) {
  InputFixture f;
  f.Swipe({270, 500}, 96);  // warm-up: nobody listens
  EXPECT_EQ(f.swerve()->TargetWorldX(), 0);
  f.scene.core->Go();
  f.Swipe({270, 500}, 96);  // 96 px on a 960 px screen: 2 units
  EXPECT_NEAR(f.swerve()->TargetWorldX(), 2.0f, 1e-4f);
  EXPECT_FALSE(f.input->downValid());
  EXPECT_EQ(f.swerve()->deltaX(), 0);  // released
}

TEST(InputController, APressOnTheInterfaceNeverSteersUntilTheNextPress) {
  InputFixture f;
  f.scene.core->Go();
  f.Touch(TouchPhase::Began, {270, 50});  // on the bar
  for (int i = 1; i <= 5; ++i)
    f.Touch(TouchPhase::Moved, {270.0f + 20.0f * static_cast<float>(i), 300});  // off it
  EXPECT_EQ(f.swerve()->TargetWorldX(), 0);
  EXPECT_FALSE(f.input->downValid());
  f.Touch(TouchPhase::Ended, {370, 300});

  // A cancelled touch sends nothing, and a later press on the bar does not revive it.
  f.Touch(TouchPhase::Began, {270, 500});
  f.Touch(TouchPhase::Moved, {294, 500});
  EXPECT_NEAR(f.swerve()->TargetWorldX(), 0.5f, 1e-4f);
  f.Touch(TouchPhase::Cancelled, {294, 500});
  f.Touch(TouchPhase::Began, {294, 50});
  f.Touch(TouchPhase::Moved, {400, 500});
  EXPECT_NEAR(f.swerve()->TargetWorldX(), 0.5f, 1e-4f);
  f.Touch(TouchPhase::Ended, {400, 500});

  // A press above the bar steers again, from where the runner is (this runner has no smooth
  // mover, so it is still on the centre line).
  f.Swipe({270, 500}, -48);
  EXPECT_NEAR(f.swerve()->TargetWorldX(), -1.0f, 1e-3f);
}

}  // namespace
