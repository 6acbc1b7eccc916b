// Which graphics a touch finds, in which order, and what keeps it from finding them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render_scene/graphics_components.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/ui_fixture.h"

namespace fs_test {
namespace {

using engine::SceneObject;
using engine::ui::Image;

// Builds overlapping graphics and asks the UI system what lies under a point, checking both the
// names and their order. HitNames takes a point in canvas units, converts it to the screen and
// returns the names as RaycastAll orders them, topmost first. Where a test changes the scene after
// a first query, it calls Refresh before asking again, as no frame runs in between. The last test
// turns to the simpler question of whether a point is over the UI.
class UiRaycastTest : public UiTest {
 protected:
  SceneObject* Picture(SceneObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    SceneObject* o = MakeElement(parent, name, at, size);
    o->AddComponent<Image>();
    return o;
  }
  std::vector<std::string> HitNames(glm::vec2 canvasPoint) {
    std::vector<std::string> names;
    for (const engine::ui::UiHit& hit : ui.RaycastAll(Screen(canvasPoint)))
      names.push_back(hit.element->object().name());
    return names;
  }
};

TEST_F(UiRaycastTest, TopmostFirstAcrossSiblingsAndCanvases) {
  SceneObject* hud = MakeCanvas(0);
  SceneObject* popup = MakeCanvas(10);
  Picture(hud, "Back", {0, 0}, {400, 400});
  Picture(hud, "Front", {50, 0}, {200, 200});
  Picture(popup, "Dialog", {0, 0}, {100, 100});
  // Dialog wins through its canvas's higher sort order, 10 against 0. Front precedes Back because
  // it is the later sibling.
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"Dialog", "Front", "Back"}));
  // Dialog ends at x 50, while Front, centred at 50 and 200 wide, reaches 150.
  EXPECT_EQ(HitNames({120, 0}), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(HitNames({-180, 180}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(HitNames({300, 0}).empty());
  // Rectangle edges belong to the element.
  EXPECT_EQ(HitNames({-200, -200}), (std::vector<std::string>{"Back"}));
}

TEST_F(UiRaycastTest, WhatKeepsAGraphicFromTheTouch) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* clear = Picture(canvas, "Clear", {0, 0}, {300, 300});
  clear->GetComponent<Image>()->color.w = 0.0f;  // invisible still counts
  SceneObject* decoration = Picture(canvas, "Decoration", {0, 0}, {300, 300});
  decoration->GetComponent<Image>()->raycastTarget = false;
  SceneObject* off = Picture(canvas, "Disabled", {0, 0}, {300, 300});
  off->GetComponent<Image>()->SetEnabled(false);
  SceneObject* group = MakeElement(canvas, "Group", {0, 0}, {300, 300});
  Picture(group, "InGroup", {0, 0}, {300, 300});
  SceneObject* touch = MakeElement(canvas, "TouchArea", {0, 0}, {300, 300});
  touch->AddComponent<engine::ui::TouchArea>();
  SceneObject* label = MakeElement(canvas, "Label", {0, 0}, {300, 300});
  label->AddComponent<engine::ui::Text>();  // text takes no touches unless asked
  // Decoration, Disabled and Label are skipped although they overlap the point, and the later
  // sibling comes first among the rest. Group has no graphic of its own, so it is not listed.
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"TouchArea", "InGroup", "Clear"}));

  auto* blocker = group->AddComponent<engine::ui::CanvasGroup>();
  // Set on the group, yet it is the picture inside it that drops out of the hits.
  blocker->blocksRaycasts = false;
  ui.Refresh();
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"TouchArea", "Clear"}));
  blocker->blocksRaycasts = true;
  blocker->interactable = false;  // not interactable: still in the way of touches
  touch->SetActive(false);
  ui.Refresh();
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"InGroup", "Clear"}));
}

TEST_F(UiRaycastTest, AMaskHidesWhatLiesOutsideIt) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* view = MakeElement(canvas, "View", {0, 0}, {200, 200});
  view->AddComponent<engine::ui::RectMask>();
  Picture(view, "Inside", {0, 0}, {100, 100});
  // Spans y from 50 to 250, while the view that masks it ends at 100.
  Picture(view, "Spilling", {0, 150}, {100, 200});  // reaches past the view's top
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"Inside"}));
  // At 90 the point is above Inside, which ends at 50, but still within the view. At 150 it is on
  // Spilling's rectangle and outside the mask, so nothing is hit.
  EXPECT_EQ(HitNames({0, 90}), (std::vector<std::string>{"Spilling"}));
  EXPECT_TRUE(HitNames({0, 150}).empty());
}

TEST_F(UiRaycastTest, WorldCanvasesAreHitThroughTheMainCameraNearestFirst) {
  SceneObject* camera = engine.CreateObject("Camera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({0, 0, -10});
  // Two gauges: 2 × 1 world units (200 × 100 canvas units at 0.01), the nearer one turned.
  SceneObject* far = MakeCanvas(0, engine::ui::RenderMode::World);
  far->SetName("Far");
  far->GetComponent<engine::ui::RectTransform>()->sizeDelta = {200, 100};
  far->AddComponent<Image>();
  far->transform().SetPosition({0, 0, 5});
  far->transform().SetLocalScale(glm::vec3(0.01f));
  SceneObject* near = MakeCanvas(0, engine::ui::RenderMode::World);
  near->SetName("Near");
  near->GetComponent<engine::ui::RectTransform>()->sizeDelta = {200, 100};
  near->AddComponent<Image>();
  near->transform().SetPosition({0.5f, 0, 0});
  near->transform().SetLocalScale(glm::vec3(0.01f));
  // Turns about the vertical axis through its own centre, so points straight above or below the
  // centre stay where they were.
  near->transform().SetEulerAngles({0, 30, 0});

  auto* cam = camera->GetComponent<engine::Camera>();
  // Takes a point in the world, finds where the camera shows it and casts from there, so a test
  // can aim at a spot on a gauge.
  const auto names = [&](const glm::vec3& world) {
    const glm::vec3 s = cam->WorldToScreenPoint(world);
    std::vector<std::string> out;
    for (const engine::ui::UiHit& hit : ui.RaycastAll({s.x, s.y}))
      out.push_back(hit.element->object().name());
    return out;
  };
  // From the camera at z -10 through Near's centre, the ray reaches z 5 at x 0.75, still within
  // Far, which extends 1 to either side.
  EXPECT_EQ(names({0.5f, 0, 0}), (std::vector<std::string>{"Near", "Far"}));
  // This ray passes z 0 at x -0.6. Near's left edge, after the turn, is at about -0.37, so the ray
  // misses it and meets Far alone.
  EXPECT_EQ(names({-0.9f, 0.4f, 5}), (std::vector<std::string>{"Far"}));
  // Far ends 0.5 above its centre, and on the way there the ray also passes just above Near's top
  // edge.
  EXPECT_TRUE(names({0, 0.8f, 5}).empty());
  // Screen canvases lie over the world.
  const glm::vec3 centre = cam->WorldToScreenPoint({0.5f, 0, 0});
  // Converts the screen point to canvas units: measured from the screen's middle at (270, 480),
  // with two units to a pixel.
  Picture(MakeCanvas(0), "Hud", (glm::vec2(centre) - glm::vec2(270, 480)) * 2.0f, {40, 40});
  ui.Refresh();
  EXPECT_EQ(names({0.5f, 0, 0}), (std::vector<std::string>{"Hud", "Near", "Far"}));
  // Where the ray met the nearer gauge, in its own units, and how far along.
  const glm::vec3 s = cam->WorldToScreenPoint({0.5f, 0.25f, 0});
  const auto nearHits = ui.RaycastAll({s.x, s.y});
  ASSERT_FALSE(nearHits.empty());
  EXPECT_NEAR(nearHits.front().localPoint.x, 0.0f, 0.05f);
  // A quarter of a world unit above the centre, at 0.01 world units per canvas unit, is 25.
  EXPECT_NEAR(nearHits.front().localPoint.y, 25.0f, 0.05f);
  const engine::render::Ray ray = cam->ScreenPointToRay({s.x, s.y});
  // The distance is in world units and counts from the ray's own origin, so the expected value
  // uses that point and not the camera's position.
  EXPECT_NEAR(nearHits.front().distance, glm::length(glm::vec3(0.5f, 0.25f, 0) - ray.origin),
              1e-3f);
}

TEST_F(UiRaycastTest, PointerOverUiMeansAControlOrABlocker) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = Picture(canvas, "Panel", {0, 0}, {800, 800});
  SceneObject* button = Picture(panel, "Button", {-200, 0}, {200, 200});
  button->AddComponent<engine::ui::Button>();
  // Has no button component itself; a point on it counts because its parent is a button.
  Picture(button, "Icon", {0, 0}, {80, 80});
  SceneObject* locked = Picture(panel, "Locked", {200, 0}, {200, 200});
  locked->AddComponent<engine::ui::Button>()->interactable = false;
  SceneObject* strip = Picture(canvas, "Strip", {0, -700}, {1080, 200});
  // Makes the strip count as UI although it has no control on it.
  strip->AddComponent<engine::ui::InputBlocker>();
  Picture(canvas, "Decor", {0, 600}, {200, 200})->GetComponent<Image>()->raycastTarget = false;

  EXPECT_TRUE(ui.IsPointerOverUI(Screen({-200, 0})));
  EXPECT_TRUE(ui.IsPointerOverUI(Screen({-200, 20})));  // over the icon, inside the button
  EXPECT_TRUE(ui.IsPointerOverUI(Screen({200, 0})));    // not interactable, still a button
  EXPECT_TRUE(ui.IsPointerOverUI(Screen({0, -700})));
  // The panel would be found by a raycast here, but being hit is not enough: neither it nor its
  // parent is a control or a blocker.
  EXPECT_FALSE(ui.IsPointerOverUI(Screen({0, 300})));  // the plain panel
  EXPECT_FALSE(ui.IsPointerOverUI(Screen({0, 600})));  // decoration takes no touches
  EXPECT_FALSE(ui.IsPointerOverUI(Screen({0, 900})));
  EXPECT_TRUE(engine::ui::IsPointerOverUI(engine, Screen({-200, 0})));
  // An engine on which this test has set up no UI must answer false.
  engine::Engine bare;
  EXPECT_FALSE(engine::ui::IsPointerOverUI(bare, {10, 10}));
}

}  // namespace
}  // namespace fs_test
