/*
 * Checks that interface elements can be placed over points of the 3D world. The fixture sets up a
 * camera, a canvas and one element, and works out the wanted position separately from the camera's
 * viewport projection. The tests compare it with the result of the direct helper call and of the
 * two components, one of which aligns once while the other can follow its point every frame.
 */
#include <gtest/gtest.h>

#include "engine/render_scene/graphics_components.h"
#include "support/ui_fixture.h"
#include "toolkit/widgets/ui_align_to_world.h"
#include "toolkit/widgets/ui_utils.h"

namespace fs_test {
namespace {

class AlignToWorldTest : public UiTest {
 protected:
  AlignToWorldTest() {
    camera = engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    canvas = MakeCanvas();
    engine::SceneObject* tag = MakeElement(canvas, "Tag", {30, 40}, {100, 50});
    rect = tag->GetComponent<engine::ui::RectTransform>();
    engine.RunFrame();
  }
  // Where the layout puts a pivot over `world`: canvas units from the canvas centre
  // (1080 × 1920 design over the whole screen).
  glm::vec2 Expected(const glm::vec3& world) const {
    const glm::vec3 vp = camera->WorldToViewportPoint(world);
    // Viewport coordinates run from 0 to 1 with the centre at 0.5, while the layout counts from
    // the centre. A point at (0.75, 0.5) therefore gives (0.25 * 1080, 0), that is (270, 0).
    return {(vp.x - 0.5f) * 1080.0f, (vp.y - 0.5f) * 1920.0f};
  }

  engine::Camera* camera = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::ui::RectTransform* rect = nullptr;
};

TEST_F(AlignToWorldTest, PutsThePivotOverTheWorldPoint) {
  // The last two points lie off both axes at different depths, so swapped axes or an ignored
  // distance would show.
  for (const glm::vec3 world : {glm::vec3(0, 0, 10), glm::vec3(2, -1, 8), glm::vec3(-3, 4, 20)}) {
    toolkit::UIUtils::AlignToWorldPosition(world, *rect);
    const glm::vec2 expected = Expected(world);
    EXPECT_NEAR(rect->anchoredPosition.x, expected.x, 0.5f) << world.x;
    EXPECT_NEAR(rect->anchoredPosition.y, expected.y, 0.5f) << world.y;
  }
}

TEST_F(AlignToWorldTest, APointBehindTheCameraLeavesTheElement) {
  // A point behind the camera has no place on the screen, and projecting it anyway would give a
  // mirrored one. The element keeps the {30, 40} it was created with.
  toolkit::UIUtils::AlignToWorldPosition({1, 1, -5}, *rect);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(30, 40));
}

TEST_F(AlignToWorldTest, ComponentsAlignOnceOrKeepFollowing) {
  engine::SceneObject* target = engine.CreateObject("Gate");
  target->transform().SetPosition({1, 0, 10});
  auto* once =
      MakeElement(canvas, "Once", {0, 0}, {50, 50})->AddComponent<toolkit::UIAlignToWorldTarget>();
  once->target = &target->transform();
  auto* follow = MakeElement(canvas, "Follow", {0, 0}, {50, 50})
                     ->AddComponent<toolkit::UIAlignToWorldPosition>();
  follow->targetPosition = {1, 0, 10};
  follow->keepAligned = true;
  engine.RunFrame();
  auto* onceRect = once->GetComponent<engine::ui::RectTransform>();
  auto* followRect = follow->GetComponent<engine::ui::RectTransform>();
  EXPECT_NEAR(onceRect->anchoredPosition.x, Expected({1, 0, 10}).x, 0.5f);
  // Both targets move to the other side of the view, so the old and new x differ in sign and a
  // component that wrongly follows or stays behind is easy to tell.
  target->transform().SetPosition({-1, 0, 10});
  follow->targetPosition = {-1, 0, 10};
  engine.RunFrame();
  EXPECT_NEAR(onceRect->anchoredPosition.x, Expected({1, 0, 10}).x, 0.5f);  // aligned once
  EXPECT_NEAR(followRect->anchoredPosition.x, Expected({-1, 0, 10}).x, 0.5f);
  // An explicit call aligns the one-time component again, which shows that it still reads its
  // target's current position.
  once->AlignNow();
  EXPECT_NEAR(onceRect->anchoredPosition.x, Expected({-1, 0, 10}).x, 0.5f);
}

}  // namespace
}  // namespace fs_test
