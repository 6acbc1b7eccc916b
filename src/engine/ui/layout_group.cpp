/*
 * Computes where the children of rows, columns and grids go and writes the result into their
 * RectTransforms. Arrange trims the padding off the group's rectangle, sizes the block of
 * children, aligns that block and hands each child's rectangle to Place. PreferredSize does the
 * matching sum in the other direction, from children to group size, and must use the same spacing,
 * padding and column rules as Arrange. Space has y up while children are laid out from the top, so
 * vertical positions are subtracted from the upper edge. DescribeSettings flattens the settings to
 * floats for change detection.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/reflect.h"
#include "engine/ui/content_fields.h"

namespace engine::ui {
namespace {

constexpr std::array<NamedValue<ChildAlignment>, 9> kAlignments = {{
    {"upperLeft", ChildAlignment::UpperLeft},
    {"upperCenter", ChildAlignment::UpperCenter},
    {"upperRight", ChildAlignment::UpperRight},
    {"middleLeft", ChildAlignment::MiddleLeft},
    {"middleCenter", ChildAlignment::MiddleCenter},
    {"middleRight", ChildAlignment::MiddleRight},
    {"lowerLeft", ChildAlignment::LowerLeft},
    {"lowerCenter", ChildAlignment::LowerCenter},
    {"lowerRight", ChildAlignment::LowerRight},
}};

// Padding is ordered left, right, top, bottom, so the low corner moves by x and w. A 200 × 100
// rectangle at the origin with padding (10, 20, 5, 15) leaves 170 × 80 at (10, 15).
UiRect Inner(const UiRect& rect, const glm::vec4& padding) {
  UiRect inner;
  inner.min = rect.min + glm::vec2(padding.x, padding.w);
  inner.size = rect.size - glm::vec2(padding.x + padding.y, padding.z + padding.w);
  return inner;
}

}  // namespace

// Relies on the enum listing three columns per row, from the top down. MiddleRight is 5, so 5 % 3
// = 2 gives x = 1 and 5 / 3 = 1 gives y = 0.5; reordering the enum breaks this.
glm::vec2 AlignmentFactors(ChildAlignment alignment) {
  const int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, const UiRect& parent, const UiRect& placed) {
  // With both anchors on the same point, sizeDelta is the child's full size and anchoredPosition
  // locates its pivot from the parent's bottom-left. A child 100 × 40 placed at (30, 20) in a
  // parent starting at (10, 10), with a centred pivot, gets (70, 30).
  child.anchorMin = glm::vec2(0.0f);
  child.anchorMax = glm::vec2(0.0f);
  child.anchoredPosition = placed.min + placed.size * child.pivot - parent.min;
  child.sizeDelta = placed.size;
}

void LayoutGroup::Reflect(Visitor& v) {
  v("padding", padding);
  VisitNamed(v, "childAlignment", childAlignment, kAlignments);
  v("fitWidth", fitWidth);
  v("fitHeight", fitHeight);
}

// ---- Rows and columns ----

void LinearLayoutGroup::Arrange(const UiRect& rect,
                                std::span<RectTransform* const> children) const {
  if (children.empty())
    return;
  const UiRect inner = Inner(rect, padding);
  // The axis indices let one routine serve rows and columns: along is the stacking direction,
  // across the other one.
  const int along = vertical_ ? 1 : 0;
  const int across = 1 - along;
  const bool controlAlong = vertical_ ? controlChildHeight : controlChildWidth;
  const bool controlAcross = vertical_ ? controlChildWidth : controlChildHeight;
  const auto count = static_cast<float>(children.size());
  const float gaps = spacing * (count - 1.0f);

  float total = gaps;
  for (const RectTransform* child : children)
    total += child->sizeDelta[along];
  // Shares spare length equally and never shrinks a child. Sizes 100 and 50 with spacing 10 in an
  // inner length of 300 total 160, so each child grows by 70. Place stores the grown size in
  // sizeDelta, so another pass over the same rectangle finds nothing left to share.
  const float grow =
      expandChildren && controlAlong ? std::max(0.0f, inner.size[along] - total) / count : 0.0f;
  // Without control of the axis, children keep their length and are aligned within equal slots; in
  // the same example a slot is (300 - 10) / 2 = 145.
  const bool slots = expandChildren && !controlAlong;
  const float slot = (inner.size[along] - gaps) / count;
  // Grown children fill the whole length, so the starting offset below must come out as zero for
  // every alignment.
  if (grow > 0.0f)
    total = inner.size[along];

  // Factors run from the row's start: left for rows, the top for columns.
  const glm::vec2 factors = AlignmentFactors(childAlignment);
  const float startFactor = factors[along];
  const float crossFactor = factors[across];
  float cursor = slots ? 0.0f : (inner.size[along] - total) * startFactor;
  for (RectTransform* child : children) {
    glm::vec2 size = child->sizeDelta;
    size[along] += grow;
    if (controlAcross)
      size[across] = inner.size[across];
    const float length = slots ? slot : size[along];
    const float offset = slots ? (slot - size[along]) * startFactor : 0.0f;
    UiRect placed;
    placed.size = size;
    const float crossGap = (inner.size[across] - size[across]) * crossFactor;
    if (vertical_) {
      // The cursor measures downwards from the top edge, and subtracting the height turns a
      // child's top into the minimum corner that UiRect stores.
      placed.min.y = inner.max().y - cursor - offset - size.y;
      placed.min.x = inner.min.x + crossGap;
    } else {
      placed.min.x = inner.min.x + cursor + offset;
      // In a row the cross factor also counts from the top, so 0 puts the child against the upper
      // edge.
      placed.min.y = inner.max().y - crossGap - size.y;
    }
    Place(*child, rect, placed);
    cursor += length + spacing;
  }
}

// Lengths add up along the stacking axis, and the largest child decides the other. Children of 100
// × 40 and 50 × 60 with spacing 10 need 160 × 60 plus padding; no children need the padding alone.
glm::vec2 LinearLayoutGroup::PreferredSize(std::span<RectTransform* const> children,
                                           const glm::vec2& /*available*/) const {
  const int along = vertical_ ? 1 : 0;
  const int across = 1 - along;
  glm::vec2 size(0.0f);
  for (const RectTransform* child : children) {
    size[along] += child->sizeDelta[along];
    size[across] = std::max(size[across], child->sizeDelta[across]);
  }
  if (!children.empty())
    size[along] += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void LinearLayoutGroup::Reflect(Visitor& v) {
  LayoutGroup::Reflect(v);
  v("spacing", spacing);
  v("controlChildWidth", controlChildWidth);
  v("controlChildHeight", controlChildHeight);
  v("expandChildren", expandChildren);
}

// ---- Grid ----

int GridLayoutGroup::ColumnsFor(float innerWidth, std::size_t count) const {
  int fit = columns;
  if (fit <= 0) {
    const float step = cellSize.x + spacing.x;
    // A row of n cells has only n - 1 gaps, so one spacing is added to the width before dividing.
    // Cells of 220 with spacing 24 need 708 for three: (708 + 24) / 244 = 3, where 708 / 244 would
    // give 2. A step of zero or less falls back to one column instead of dividing by it.
    fit = step > 0.0f ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
  }
  // Never more columns than children, so a short single row is aligned by the width it really
  // uses; at least one, so callers can divide by the result.
  return std::clamp(fit, 1, std::max(1, static_cast<int>(count)));
}

void GridLayoutGroup::Arrange(const UiRect& rect, std::span<RectTransform* const> children) const {
  if (children.empty())
    return;
  const UiRect inner = Inner(rect, padding);
  const int perRow = ColumnsFor(inner.size.x, children.size());
  // Division rounded up: 7 children at 4 per row give (7 + 3) / 4 = 2 rows.
  const int rows = (static_cast<int>(children.size()) + perRow - 1) / perRow;
  const glm::vec2 block(
      static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x,
      static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
  const glm::vec2 factors = AlignmentFactors(childAlignment);
  // The block is aligned as a whole, so an incomplete last row still starts at the block's left
  // edge.
  const float left = inner.min.x + (inner.size.x - block.x) * factors.x;
  const float top = inner.max().y - (inner.size.y - block.y) * factors.y;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto column = static_cast<float>(static_cast<int>(i) % perRow);
    const auto row = static_cast<float>(static_cast<int>(i) / perRow);
    UiRect placed;
    placed.size = cellSize;
    placed.min.x = left + column * (cellSize.x + spacing.x);
    placed.min.y = top - row * (cellSize.y + spacing.y) - cellSize.y;
    Place(*children[i], rect, placed);
  }
}

glm::vec2 GridLayoutGroup::PreferredSize(std::span<RectTransform* const> children,
                                         const glm::vec2& available) const {
  const glm::vec2 pad(padding.x + padding.y, padding.z + padding.w);
  if (children.empty())
    return pad;
  // Takes off the padding first so that the column count matches the one Arrange finds for the
  // same width.
  const int perRow = ColumnsFor(available.x - pad.x, children.size());
  const int rows = (static_cast<int>(children.size()) + perRow - 1) / perRow;
  return pad +
         glm::vec2(
             static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x,
             static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
}

void GridLayoutGroup::Reflect(Visitor& v) {
  LayoutGroup::Reflect(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("columns", columns);
  // A cell size of zero is accepted; ColumnsFor handles the zero step that can result.
  if (v.reading() && (cellSize.x < 0.0f || cellSize.y < 0.0f))
    ReportFieldProblem(v, "a grid's cellSize must not be negative");
}

// A new base setting that affects layout must be appended here, or changing it would not show up
// in the comparison.
void LayoutGroup::DescribeBaseSettings(std::vector<float>& out) const {
  out.insert(out.end(),
             {padding.x, padding.y, padding.z, padding.w, static_cast<float>(childAlignment),
              fitWidth ? 1.0f : 0.0f, fitHeight ? 1.0f : 0.0f});
}

bool LinearLayoutGroup::DescribeSettings(std::vector<float>& out) const {
  DescribeBaseSettings(out);
  // Includes vertical_, so a row and a column with otherwise equal settings produce different
  // values.
  out.insert(out.end(), {spacing, controlChildWidth ? 1.0f : 0.0f, controlChildHeight ? 1.0f : 0.0f,
                         expandChildren ? 1.0f : 0.0f, vertical_ ? 1.0f : 0.0f});
  return true;
}

bool GridLayoutGroup::DescribeSettings(std::vector<float>& out) const {
  DescribeBaseSettings(out);
  out.insert(out.end(),
             {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(columns)});
  return true;
}

}  // namespace engine::ui
