#pragma once
// Layout groups: they place their children (active ones with a RectTransform, in sibling
// order) inside their own rectangle, less padding, one after another with spacing, and
// drive those children's RectTransforms (anchors at the parent's bottom-left, position
// and size). A child keeps its own size (sizeDelta) unless the group controls that axis.
//
// Content (all three share padding, spacing, childAlignment and the fit flags):
//   {"type": "HorizontalLayoutGroup", "padding": [24, 24, 16, 16], "spacing": 12,
//    "childAlignment": "middleCenter", "controlChildHeight": true, "expandChildren": true}
//   {"type": "GridLayoutGroup", "cellSize": [220, 220], "spacing": [24, 24], "columns": 4}
// padding is (left, right, top, bottom). fitWidth / fitHeight resize the group's own
// element to what its children need (a scroll view's content uses fitHeight).

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class ChildAlignment : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// (0, 0) upper-left … (1, 1) lower-right: how far along x and down y the block sits.
[[nodiscard]] glm::vec2 AlignmentFactors(ChildAlignment alignment);

class LayoutGroup : public Component {
 public:
  glm::vec4 padding{0.0f};  // left, right, top, bottom
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool fitWidth = false;
  bool fitHeight = false;

  // Places `children` inside `rect` (the group's own rectangle, in its space).
  virtual void Arrange(const UiRect& rect, std::span<RectTransform* const> children) const = 0;
  // The size the children need, padding included (for the fit flags). `available` is the
  // group's current size (a grid with free columns fills its width).
  [[nodiscard]] virtual glm::vec2 PreferredSize(std::span<RectTransform* const> children,
                                                const glm::vec2& available) const = 0;

  void Reflect(Visitor& v) override;

  // Appends every setting Arrange and PreferredSize read, so a canvas can tell that its
  // layout is unchanged (see canvas_fingerprint.h). A group type that does not describe
  // its settings returns false, and its canvas is laid out every frame.
  virtual bool DescribeSettings(std::vector<float>& /*out*/) const { return false; }

 protected:
  LayoutGroup() = default;
  // The settings of this base class.
  void DescribeBaseSettings(std::vector<float>& out) const;
  LayoutGroup(const LayoutGroup&) = default;
  // Drives `child` so that its rectangle is `placed` (in the parent's space) and
  // returns nothing; the anchors go to the parent's bottom-left.
  static void Place(RectTransform& child, const UiRect& parent, const UiRect& placed);
};

// Children in a row (horizontal) or a column (vertical, top to bottom).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  // Children take the group's inner size across the row (or column).
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  // The children share the row's (column's) length: with control of that axis they
  // grow to fill it, otherwise each is aligned in an equal slot.
  bool expandChildren = false;

  void Arrange(const UiRect& rect, std::span<RectTransform* const> children) const override;
  [[nodiscard]] glm::vec2 PreferredSize(std::span<RectTransform* const> children,
                                        const glm::vec2& available) const override;
  void Reflect(Visitor& v) override;
  bool DescribeSettings(std::vector<float>& out) const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  LinearLayoutGroup(const LinearLayoutGroup&) = default;

 private:
  bool vertical_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Equal cells, filled left to right and top to bottom.
class GridLayoutGroup final : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  // Cells per row; 0 fits as many as the width holds.
  int columns = 0;

  void Arrange(const UiRect& rect, std::span<RectTransform* const> children) const override;
  [[nodiscard]] glm::vec2 PreferredSize(std::span<RectTransform* const> children,
                                        const glm::vec2& available) const override;
  void Reflect(Visitor& v) override;
  bool DescribeSettings(std::vector<float>& out) const override;

 private:
  [[nodiscard]] int ColumnsFor(float innerWidth, std::size_t count) const;
};

}  // namespace engine::ui
