/*
 * Adds the input block query to the engine as a system and checks that a lookup by the
 * IInputBlockQuery interface finds it, and that it reports a point on a button as blocked and a
 * free one as not.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/ui_fixture.h"
#include "ui/widgets/ui_input_block_query.h"

namespace fs_test {
namespace {

class SteeringBlockTest : public UiTest {
 protected:
  SteeringBlockTest() { engine.AddSystem(&query); }
  // The query is a member of this class and is destroyed before the engine in the base class, so
  // the engine must let go of it first.
  ~SteeringBlockTest() override { engine.RemoveSystem(&query); }
  game::UIInputBlockQuery query{engine};
};

TEST_F(SteeringBlockTest, TheRunnerFindsTheQueryAndButtonsBlockIt) {
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* pause = MakeElement(canvas, "Pause", {400, 800}, {160, 160});
  pause->AddComponent<engine::ui::Image>();
  pause->AddComponent<engine::ui::Button>();
  engine.RunFrame();
  auto* found = engine.FindSystem<game::IInputBlockQuery>();
  ASSERT_EQ(found, &query);
  EXPECT_TRUE(found->IsInputBlocked(Screen({400, 800})));
  EXPECT_FALSE(found->IsInputBlocked(Screen({0, 0})));
}

}  // namespace
}  // namespace fs_test
