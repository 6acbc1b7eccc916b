// Rectangles from anchors and pivots, the screen canvas's scaling convention and what the
// layout pass carries down the tree.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render_scene/graphics_components.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/world_anchor.h"
#include "support/ui_fixture.h"

namespace fs_test {
namespace {

using engine::ui::PlaceRect;
using engine::ui::RectAnchors;
using engine::ui::RectTransform;
using engine::ui::UiRect;

// One placement worked out by hand. The pivot position is in the parent's space, while the
// rectangle's lower corner is measured from the pivot, so the two expected points have different
// origins.
struct PlaceCase {
  const char* name;
  RectAnchors anchors;
  glm::vec2 pivotPosition;
  // Minus pivot times size: a pivot of (0.25, 0.75) in a 400 × 200 rectangle gives (-100, -150),
  // and a pivot of (0, 0) gives zero.
  glm::vec2 localMin;
  glm::vec2 size;
};

// Each case runs as a test of its own, so one wrong placement does not hide the results of the
// others.
class PlaceRectTest : public ::testing::TestWithParam<PlaceCase> {};

// The reference screen: 1080 × 1920 around its centre.
const UiRect kParent{{-540.0f, -960.0f}, {1080.0f, 1920.0f}};

// Checks the forward placement against the hand-worked numbers, then feeds the pivot it found into
// the inverse and expects the original offset back. A change to the placement rule has to be made
// in both functions to pass.
TEST_P(PlaceRectTest, PivotAndRectangleFollowTheAnchors) {
  const PlaceCase& c = GetParam();
  const engine::ui::RectPlacement placed = PlaceRect(kParent, c.anchors);
  EXPECT_FLOAT_EQ(placed.pivotPosition.x, c.pivotPosition.x);
  EXPECT_FLOAT_EQ(placed.pivotPosition.y, c.pivotPosition.y);
  EXPECT_FLOAT_EQ(placed.local.min.x, c.localMin.x);
  EXPECT_FLOAT_EQ(placed.local.min.y, c.localMin.y);
  EXPECT_FLOAT_EQ(placed.local.size.x, c.size.x);
  EXPECT_FLOAT_EQ(placed.local.size.y, c.size.y);
  // AnchoredPositionFor is the inverse: it finds the offset that puts the pivot there.
  const glm::vec2 back = engine::ui::AnchoredPositionFor(kParent, c.anchors, placed.pivotPosition);
  // The way back adds and subtracts values in the hundreds, so it is compared with a small
  // tolerance and not to the last float digit.
  EXPECT_NEAR(back.x, c.anchors.anchoredPosition.x, 1e-3f);
  EXPECT_NEAR(back.y, c.anchors.anchoredPosition.y, 1e-3f);
}

// The size is the anchors' span of the parent plus the last pair of each anchor set; the pivot
// lands at its own fraction between the anchors, moved by the offset. For
// stretchedQuarterPivotCorner the span is half of 1080 × 1920, so 540 + 10 by 960 + 20 gives 550 ×
// 980, and the lower anchor (-270, -480) moved by (5, 5) gives (-265, -475). The case names become
// part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Anchors, PlaceRectTest,
    ::testing::Values(PlaceCase{"centred",
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                                {0, 0},
                                {-100, -50},
                                {200, 100}},
                      PlaceCase{"topLeftCorner",
                                {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {200, 100}},
                                {-500, 920},
                                {0, -100},
                                {200, 100}},
                      PlaceCase{"bottomRightCorner",
                                {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {300, 80}},
                                {520, -940},
                                {-300, 0},
                                {300, 80}},
                      PlaceCase{"stretchedWithMargin",
                                {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}},
                                {0, 0},
                                {-500, -920},
                                {1000, 1840}},
                      PlaceCase{"topBar",
                                {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}},
                                {0, 960},
                                {-540, -200},
                                {1080, 200}},
                      PlaceCase{"stretchedQuarterPivotCorner",
                                {{0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {5, 5}, {10, 20}},
                                {-265, -475},
                                {0, 0},
                                {550, 980}},
                      PlaceCase{"offCentrePivot",
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {10, 0}, {400, 200}},
                                {10, 0},
                                {-100, -150},
                                {400, 200}}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return param.param.name; });

// The expected numbers rest on the fixture's starting screen of 540 × 960 pixels under a design
// 1080 wide: a factor of 0.5 and a centre at (270, 480).
class CanvasLayoutTest : public UiTest {};

TEST_F(CanvasLayoutTest, ScreenCanvasMatchesWidthAndPlacesElementsInScreenPixels) {
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* badge = MakeElement(canvas, "Badge", {40, -40}, {200, 100});
  auto* rect = badge->GetComponent<RectTransform>();
  // Anchors and pivot all go to the top-left corner, so the offset (40, -40) counts inwards from
  // that corner, with y pointing up.
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
  ui.Refresh();
  const auto* c = canvas->GetComponent<engine::ui::Canvas>();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->transform().position(), glm::vec3(270, 480, 0));
  EXPECT_EQ(canvas->transform().localScale(), glm::vec3(0.5f));
  // The canvas keeps the screen's proportions: 1080 wide, as tall as the screen allows.
  EXPECT_EQ(c->rect().size, glm::vec2(1080, 1920));
  // 40 design pixels in from the top-left corner of a half-size screen.
  EXPECT_EQ(badge->transform().position(), glm::vec3(20, 940, 0));
  glm::vec3 corners[4];
  rect->GetOutputCorners(corners);
  // Corner 0 is the bottom left and corner 2 the top right. The 200 × 100 badge covers 100 × 50
  // pixels and hangs from its pivot at (20, 940), which puts its bottom at 890.
  EXPECT_EQ(corners[0], glm::vec3(20, 890, 0));
  EXPECT_EQ(corners[2], glm::vec3(120, 940, 0));

  // A taller phone (1080 × 2400): the factor follows the width only.
  engine.input().SetScreenSize(1080, 2400);
  // The new screen size reaches the canvas through a layout pass, so the checks below need this
  // call first.
  ui.Refresh();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
  EXPECT_EQ(c->rect().size, glm::vec2(1080, 2400));
  // At factor 1 the offset is 40 whole pixels: 2400 - 40 = 2360.
  EXPECT_EQ(badge->transform().position(), glm::vec3(40, 2360, 0));
}

TEST_F(CanvasLayoutTest, ChildrenLayOutInTheirParentAndSkipWhatIsNotUi) {
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* panel = MakeElement(canvas, "Panel", {100, 0}, {600, 400});
  engine::SceneObject* fill = MakeElement(panel, "Fill", {0, 0}, {-40, -40});
  // With the anchors at the parent's corners, the size given above turns into a difference from
  // the parent's: 600 - 40 by 400 - 40 gives 560 × 360.
  fill->GetComponent<RectTransform>()->anchorMin = {0, 0};
  fill->GetComponent<RectTransform>()->anchorMax = {1, 1};
  engine::SceneObject* hidden = MakeElement(panel, "Hidden", {0, 0}, {10, 10});
  hidden->SetActive(false);
  // An object without a rectangle ends the walk down its branch: the element below it has one and
  // is active, yet must not be listed.
  engine::SceneObject* model = engine.CreateObject("Model", panel);  // no RectTransform
  MakeElement(model, "UnderModel", {0, 0}, {10, 10});
  ui.Refresh();
  const auto& elements = canvas->GetComponent<engine::ui::Canvas>()->elements();
  std::vector<std::string> names;
  for (const RectTransform* e : elements)
    names.push_back(e->object().name());
  // The canvas itself comes first and parents come before their children, so the order is checked
  // as well as the membership.
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas0", "Panel", "Fill"}));
  const RectTransform* rect = fill->GetComponent<RectTransform>();
  EXPECT_EQ(rect->rect().size, glm::vec2(560, 360));
  // The panel's centre is 100 design pixels right of the screen's centre.
  EXPECT_EQ(fill->transform().position(), glm::vec3(320, 480, 0));
}

// Opacity multiplies down the tree, while a flag switched off in one group stays off for the
// elements below it.
TEST_F(CanvasLayoutTest, CanvasGroupsCombineDownTheTree) {
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* outer = MakeElement(canvas, "Outer", {0, 0}, {100, 100});
  engine::SceneObject* inner = MakeElement(outer, "Inner", {0, 0}, {50, 50});
  engine::SceneObject* leaf = MakeElement(inner, "Leaf", {0, 0}, {10, 10});
  auto* outerGroup = outer->AddComponent<engine::ui::CanvasGroup>();
  outerGroup->alpha = 0.5f;
  outerGroup->interactable = false;
  auto* innerGroup = inner->AddComponent<engine::ui::CanvasGroup>();
  innerGroup->alpha = 0.5f;
  innerGroup->blocksRaycasts = false;
  ui.Refresh();
  const RectTransform* r = leaf->GetComponent<RectTransform>();
  // 0.5 from the outer group times 0.5 from the inner one.
  EXPECT_FLOAT_EQ(r->groupAlpha(), 0.25f);
  EXPECT_FALSE(r->groupInteractable());
  EXPECT_FALSE(r->groupBlocksRaycasts());
  // Groups act downwards only: the inner group's switched-off flag leaves its parent alone.
  EXPECT_TRUE(outer->GetComponent<RectTransform>()->groupBlocksRaycasts());

  // Cuts the inner group off from the outer one: the leaf keeps the inner 0.5 and is no longer
  // held back by the outer interactable flag.
  innerGroup->ignoreParentGroups = true;
  ui.Refresh();
  EXPECT_FLOAT_EQ(r->groupAlpha(), 0.5f);
  EXPECT_TRUE(r->groupInteractable());
}

TEST_F(CanvasLayoutTest, VisualScaleShrinksWhatShowsButNotTheTransform) {
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* button = MakeElement(canvas, "Button", {0, 0}, {200, 200});
  engine::SceneObject* icon = MakeElement(button, "Icon", {50, 0}, {20, 20});
  button->GetComponent<RectTransform>()->visualScale = 0.5f;
  ui.Refresh();
  glm::vec3 corners[4];
  button->GetComponent<RectTransform>()->GetOutputCorners(corners);
  EXPECT_EQ(corners[0], glm::vec3(270 - 25, 480 - 25, 0));  // 200 units × 0.5 × 0.5
  icon->GetComponent<RectTransform>()->GetOutputCorners(corners);
  // The icon's offset shrinks with its parent as well as its size: 50 units become 12.5 pixels,
  // and half of its 20 units becomes 2.5.
  EXPECT_EQ(corners[0], glm::vec3(270 + 12.5f - 2.5f, 480 - 2.5f, 0));
  EXPECT_EQ(icon->transform().position(), glm::vec3(295, 480, 0));  // the Transform is not shrunk
}

TEST_F(CanvasLayoutTest, ScreenCanvasesDrawBySortOrderThenCreation) {
  // Created first but with the highest order, so a list that went by creation alone would fail
  // here.
  engine::SceneObject* popup = MakeCanvas(20);
  engine::SceneObject* hud = MakeCanvas(0);
  engine::SceneObject* hudTwo = MakeCanvas(0);
  // The world canvas has the lowest order of all, yet must not show up among the screen canvases:
  // it is kept in a list of its own.
  engine::SceneObject* world = MakeCanvas(-5, engine::ui::RenderMode::World);
  const engine::ui::CanvasList& list = ui.canvases();
  ASSERT_EQ(list.screen.size(), 3u);
  EXPECT_EQ(&list.screen[0]->object(), hud);
  EXPECT_EQ(&list.screen[1]->object(), hudTwo);
  EXPECT_EQ(&list.screen[2]->object(), popup);
  ASSERT_EQ(list.world.size(), 1u);
  EXPECT_EQ(&list.world[0]->object(), world);
}

TEST_F(CanvasLayoutTest, WorldAnchorFollowsItsPointAndHoldsStillBehindTheCamera) {
  engine::SceneObject* cameraObject = engine.CreateObject("Camera");
  cameraObject->AddComponent<engine::Camera>();
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* tag = MakeElement(canvas, "Tag", {0, 0}, {100, 40});
  auto* anchor = tag->AddComponent<engine::ui::WorldAnchor>();
  anchor->worldPosition = {1, 2, 10};
  anchor->screenOffset = {0, 30};
  ui.Refresh();
  // Asking the camera for the expected point keeps the test independent of its field of view and
  // projection.
  const glm::vec3 expected =
      cameraObject->GetComponent<engine::Camera>()->WorldToScreenPoint({1, 2, 10});
  const glm::vec3 at = tag->transform().position();
  EXPECT_NEAR(at.x, expected.x, 1e-3f);
  EXPECT_NEAR(at.y, expected.y + 15.0f, 1e-3f);  // 30 design pixels at half size
  EXPECT_TRUE(anchor->inFront());

  anchor->worldPosition = {1, 2, -10};  // behind the camera: the tag stays
  ui.Refresh();
  // The position alone cannot tell a held tag from a followed one, so the flag reports which case
  // applies.
  EXPECT_FALSE(anchor->inFront());
  EXPECT_NEAR(tag->transform().position().x, at.x, 1e-3f);
  EXPECT_NEAR(tag->transform().position().y, at.y, 1e-3f);
}

}  // namespace
}  // namespace fs_test

namespace fs_test {
namespace {

// A canvas in which nothing changed keeps its layout, and every kind of change it reads
// is seen at the next frame: hit tests answer from the layout either way.
class KeptLayoutTest : public UiTest {
 protected:
  // The name of the topmost graphic under a canvas point, "" for none.
  std::string HitAt(glm::vec2 canvasPoint) {
    // Takes design units around the canvas centre and converts them to screen pixels; the front of
    // the list is the topmost hit.
    const auto hits = ui.RaycastAll(Screen(canvasPoint));
    return hits.empty() ? "" : hits.front().element->object().name();
  }
  // The image is what makes the element hittable. At 100 × 100 it reaches 50 units to each side of
  // its position.
  engine::SceneObject* MakeButtonLike(engine::SceneObject* parent, const std::string& name,
                                      glm::vec2 position) {
    engine::SceneObject* o = MakeElement(parent, name, position, {100, 100});
    o->AddComponent<engine::ui::Image>();
    return o;
  }
};

// Each step changes one kind of input and then only runs a frame, with no explicit refresh, so the
// frame itself has to notice the change. The steps build on each other: later checks rely on where
// earlier ones left A and B.
TEST_F(KeptLayoutTest, ChangesToRectsActiveFlagsScaleAndScreenAreSeenAndHitTestsFollow) {
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* panel = MakeElement(canvas, "Panel", {0, 0}, {1000, 1000});
  panel->AddComponent<engine::ui::Image>();
  engine::SceneObject* a = MakeButtonLike(panel, "A", {-200, 0});
  engine::SceneObject* b = MakeButtonLike(panel, "B", {200, 0});
  // A few frames without changes come first, so that the steps below start from a layout that is
  // being kept.
  for (int i = 0; i < 3; ++i)
    engine.RunFrame();
  EXPECT_EQ(HitAt({-200, 0}), "A");
  EXPECT_EQ(HitAt({200, 0}), "B");
  // A covers x from -250 to -150 and B from 150 to 250, so the centre falls through to the panel
  // behind them.
  EXPECT_EQ(HitAt({0, 0}), "Panel");

  // A rect moved from code.
  a->GetComponent<RectTransform>()->anchoredPosition = {0, 300};
  engine.RunFrame();
  EXPECT_EQ(HitAt({0, 300}), "A");
  // The old place must be given up too, not just the new one taken.
  EXPECT_EQ(HitAt({-200, 0}), "Panel");

  // An element deactivated, then activated again.
  b->SetActive(false);
  engine.RunFrame();
  EXPECT_EQ(HitAt({200, 0}), "Panel");
  b->SetActive(true);
  engine.RunFrame();
  EXPECT_EQ(HitAt({200, 0}), "B");

  // A graphic disabled: no longer hit.
  b->GetComponent<engine::ui::Image>()->SetEnabled(false);
  engine.RunFrame();
  EXPECT_EQ(HitAt({200, 0}), "Panel");
  b->GetComponent<engine::ui::Image>()->SetEnabled(true);

  // A transform scaled from code (an animation's scale): the element grows around its pivot.
  b->transform().SetLocalScale(glm::vec3(3.0f));
  engine.RunFrame();
  // Three times the half width of 50 reaches from 50 to 350 around B's centre at 200; unscaled it
  // would end at 250 and miss this point.
  EXPECT_EQ(HitAt({320, 0}), "B");

  // A new element added below an unchanged one.
  MakeButtonLike(panel, "C", {-300, -300});
  engine.RunFrame();
  EXPECT_EQ(HitAt({-300, -300}), "C");

  // The screen changes size: the canvas scales with it.
  engine.input().SetScreenSize(1080, 1920);
  engine.RunFrame();
  // Given directly in screen pixels: the factor is now 1 and the centre (540, 960), so A at (0,
  // 300) lies 300 pixels above it.
  const auto hits = ui.RaycastAll({540.0f, 960.0f + 300.0f});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().element->object().name(), "A");
}

TEST_F(KeptLayoutTest, AnElementMovedFromCodeIsPutBackWhereItsRectSays) {
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* badge = MakeElement(canvas, "Badge", {100, 0}, {50, 50});
  for (int i = 0; i < 3; ++i)
    engine.RunFrame();
  const glm::vec3 laidOut = badge->transform().localPosition();
  // Only the transform changes here, not the rectangle, so a kept layout has to watch the
  // transforms it wrote as well as its own inputs.
  badge->transform().SetLocalPosition({-400, 200, 0});
  engine.RunFrame();
  // Compared exactly: the same rectangle in the same canvas must give the same position again.
  EXPECT_EQ(badge->transform().localPosition(), laidOut);
}

}  // namespace
}  // namespace fs_test
