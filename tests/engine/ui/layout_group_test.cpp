// Rows, columns and grids: where each child's rectangle lands inside the group's.

#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "support/ui_fixture.h"

namespace fs_test {
namespace {

using engine::ui::ChildAlignment;
using engine::ui::RectTransform;
using engine::ui::UiRect;

// The group's rectangle: 400 × 300 with its origin at the bottom-left corner.
const UiRect kGroup{{0.0f, 0.0f}, {400.0f, 300.0f}};

// Each child's rectangle in the group's space after Arrange.
std::vector<UiRect> Placed(const engine::ui::LayoutGroup& group,
                           std::vector<RectTransform>& children) {
  // Arrange takes pointers into children, so the vector must not grow while they are in use.
  std::vector<RectTransform*> pointers;
  for (RectTransform& c : children)
    pointers.push_back(&c);
  group.Arrange(kGroup, pointers);
  std::vector<UiRect> out;
  for (const RectTransform& c : children) {
    // Arrange leaves its result in each child's anchors, so PlaceRect is needed to turn them back
    // into a rectangle. Its local part is relative to the pivot; adding pivotPosition gives the
    // bottom-left corner in the group's space.
    const engine::ui::RectPlacement p = engine::ui::PlaceRect(kGroup, c.anchors());
    out.push_back({p.pivotPosition + p.local.min, p.local.size});
  }
  return out;
}

// The transforms belong to no scene object, which is enough for calling Arrange directly.
std::vector<RectTransform> Children(std::initializer_list<glm::vec2> sizes) {
  std::vector<RectTransform> out(sizes.size());
  std::size_t i = 0;
  for (glm::vec2 size : sizes) {
    out[i].sizeDelta = size;
    out[i].pivot = {0.3f, 0.8f};  // any pivot: the group places the rectangle itself
    ++i;
  }
  return out;
}

// One row or column setup with the rectangles it must produce, y pointing up.
struct LinearCase {
  const char* name;
  bool vertical;
  ChildAlignment alignment;
  // Left, right, top, bottom. With a top padding of 30 in the 300 high group, a child 50 high
  // starts at 300 - 30 - 50 = 220.
  glm::vec4 padding;
  float spacing;
  // Across the layout direction, control stretches a child to the full inner size. Along it,
  // together with expand, the children grow to use up the free space.
  bool controlWidth;
  bool controlHeight;
  // Without control the children keep their size and are aligned within equal slots instead.
  bool expand;
  std::vector<UiRect> expected;  // for children of 100 × 50 and 60 × 80
};

class LinearLayoutTest : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearLayoutTest, ChildrenLandInSiblingOrder) {
  const LinearCase& c = GetParam();
  engine::ui::HorizontalLayoutGroup row;
  engine::ui::VerticalLayoutGroup column;
  // The two group types are siblings, so one side needs the cast to the common base before the
  // conditional can yield a reference to either.
  engine::ui::LinearLayoutGroup& group =
      c.vertical ? static_cast<engine::ui::LinearLayoutGroup&>(column) : row;
  group.childAlignment = c.alignment;
  group.padding = c.padding;
  group.spacing = c.spacing;
  group.controlChildWidth = c.controlWidth;
  group.controlChildHeight = c.controlHeight;
  group.expandChildren = c.expand;
  std::vector<RectTransform> children = Children({{100, 50}, {60, 80}});
  const std::vector<UiRect> placed = Placed(group, children);
  // Stops here on a wrong count, since the loop indexes both vectors.
  ASSERT_EQ(placed.size(), c.expected.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_NEAR(placed[i].min.x, c.expected[i].min.x, 1e-3f) << "child " << i;
    EXPECT_NEAR(placed[i].min.y, c.expected[i].min.y, 1e-3f) << "child " << i;
    EXPECT_NEAR(placed[i].size.x, c.expected[i].size.x, 1e-3f) << "child " << i;
    EXPECT_NEAR(placed[i].size.y, c.expected[i].size.y, 1e-3f) << "child " << i;
  }
}

// The centred row is 100 + 20 + 60 = 180 wide and starts at (400 - 180) / 2 = 110. Expanded and
// controlled, the free 400 - 10 - 160 = 230 is split evenly, 115 each, giving widths 215 and 175.
// Expanded without control, the slots are 200 wide, so the children sit at 50 and 200 + 70 = 270.
// In the column at the lower right the last child rests on the bottom padding at 10, and the first
// stands on it at 90.
INSTANTIATE_TEST_SUITE_P(
    Groups, LinearLayoutTest,
    ::testing::Values(LinearCase{"rowUpperLeftWithPadding",
                                 false,
                                 ChildAlignment::UpperLeft,
                                 {10, 20, 30, 40},
                                 5,
                                 false,
                                 false,
                                 false,
                                 {{{10, 220}, {100, 50}}, {{115, 190}, {60, 80}}}},
                      LinearCase{"rowMiddleCenter",
                                 false,
                                 ChildAlignment::MiddleCenter,
                                 {0, 0, 0, 0},
                                 20,
                                 false,
                                 false,
                                 false,
                                 {{{110, 125}, {100, 50}}, {{230, 110}, {60, 80}}}},
                      LinearCase{"rowLowerRightFillsHeight",
                                 false,
                                 ChildAlignment::LowerRight,
                                 {0, 10, 0, 0},
                                 0,
                                 false,
                                 true,
                                 false,
                                 {{{230, 0}, {100, 300}}, {{330, 0}, {60, 300}}}},
                      LinearCase{"rowExpandedAndControlled",
                                 false,
                                 ChildAlignment::UpperLeft,
                                 {0, 0, 0, 0},
                                 10,
                                 true,
                                 false,
                                 true,
                                 {{{0, 250}, {215, 50}}, {{225, 220}, {175, 80}}}},
                      LinearCase{"rowExpandedInSlots",
                                 false,
                                 ChildAlignment::UpperCenter,
                                 {0, 0, 0, 0},
                                 0,
                                 false,
                                 false,
                                 true,
                                 {{{50, 250}, {100, 50}}, {{270, 220}, {60, 80}}}},
                      LinearCase{"columnFromTheTop",
                                 true,
                                 ChildAlignment::UpperLeft,
                                 {10, 0, 20, 0},
                                 5,
                                 false,
                                 false,
                                 false,
                                 {{{10, 230}, {100, 50}}, {{10, 145}, {60, 80}}}},
                      LinearCase{"columnLowerRightFillsWidth",
                                 true,
                                 ChildAlignment::LowerRight,
                                 {0, 0, 0, 10},
                                 0,
                                 true,
                                 false,
                                 false,
                                 {{{0, 90}, {400, 50}}, {{0, 10}, {400, 80}}}}),
    [](const ::testing::TestParamInfo<LinearCase>& param) { return param.param.name; });

struct GridCase {
  const char* name;
  // 0 lets the group work out how many columns fit its inner width.
  int columns;
  ChildAlignment alignment;
  // At least 2, because the test reads the second child.
  std::size_t count;
  // Rectangles of the first, second and last child.
  UiRect first;
  UiRect second;
  UiRect last;
};

class GridLayoutTest : public ::testing::TestWithParam<GridCase> {};

// The children get no size of their own, so the expected 80 × 60 must come from cellSize.
TEST_P(GridLayoutTest, CellsFillRowsLeftToRightFromTheTop) {
  const GridCase& c = GetParam();
  engine::ui::GridLayoutGroup grid;
  grid.cellSize = {80, 60};
  grid.spacing = {10, 20};
  grid.columns = c.columns;
  grid.childAlignment = c.alignment;
  // Leaves an inner area of 390 × 290.
  grid.padding = {5, 5, 5, 5};
  std::vector<RectTransform> children(c.count);
  const std::vector<UiRect> placed = Placed(grid, children);
  EXPECT_EQ(placed.front(), c.first);
  EXPECT_EQ(placed[1], c.second);
  EXPECT_EQ(placed.back(), c.last);
}

// Four columns take 4 × 80 + 3 × 10 = 350 and a fifth would need 440, so the sixth child is second
// in the second row, at y = 235 - 80 = 155. Three centred columns are 260 wide and start at 5 + 65
// = 70; their two rows are 140 high, with the lower one at 5 + 75 = 80. Two children in four
// columns are aligned as a block of two, 170 wide, from 395 - 170 = 225; the second is also the
// last.
INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutTest,
                         ::testing::Values(
                             // 390 inner width holds four 80-wide cells with 10 between.
                             GridCase{"asManyColumnsAsFit",
                                      0,
                                      ChildAlignment::UpperLeft,
                                      6,
                                      {{5, 235}, {80, 60}},
                                      {{95, 235}, {80, 60}},
                                      {{95, 155}, {80, 60}}},
                             GridCase{"threeColumnsCentred",
                                      3,
                                      ChildAlignment::MiddleCenter,
                                      5,
                                      {{70, 160}, {80, 60}},
                                      {{160, 160}, {80, 60}},
                                      {{160, 80}, {80, 60}}},
                             GridCase{"fewerChildrenThanColumns",
                                      4,
                                      ChildAlignment::UpperRight,
                                      2,
                                      {{225, 235}, {80, 60}},
                                      {{315, 235}, {80, 60}},
                                      {{315, 235}, {80, 60}}}),
                         [](const ::testing::TestParamInfo<GridCase>& param) {
                           // The name becomes part of the test's name, so it must be unique and
                           // free of spaces and punctuation.
                           return param.param.name;
                         });

// Runs the layout through a canvas and a refresh, where the other tests call Arrange themselves.
class LayoutGroupInTreeTest : public UiTest {};

TEST_F(LayoutGroupInTreeTest, FitHeightSizesTheGroupAndInactiveChildrenAreSkipped) {
  engine::SceneObject* canvas = MakeCanvas();
  // The list starts 10 high, far too low for its children, so the height checked below must come
  // from fitHeight.
  engine::SceneObject* list = MakeElement(canvas, "List", {0, 0}, {500, 10});
  auto* rect = list->GetComponent<RectTransform>();
  // With the pivot at the top centre, the children's local positions count down from the top edge
  // and sideways from the middle.
  rect->pivot = {0.5f, 1.0f};
  auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = 10;
  column->padding = {0, 0, 20, 20};
  column->fitHeight = true;
  engine::SceneObject* a = MakeElement(list, "A", {0, 0}, {100, 100});
  engine::SceneObject* gone = MakeElement(list, "Gone", {0, 0}, {100, 100});
  engine::SceneObject* b = MakeElement(list, "B", {0, 0}, {100, 50});
  // If it still counted, the list would be 100 + 10 higher, 310 instead of 200, and B would sit
  // 110 lower.
  gone->SetActive(false);
  ui.Refresh();
  EXPECT_FLOAT_EQ(rect->rect().size.y, 20 + 100 + 10 + 50 + 20);
  // From the list's top edge (its pivot) down: padding, A, spacing, B.
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, -20 - 50);
  // B's centre: half of its height of 50 below its top edge, -155 in all.
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, -20 - 100 - 10 - 25);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, -200);  // upper-left, 100 wide in 500
}

}  // namespace
}  // namespace fs_test
