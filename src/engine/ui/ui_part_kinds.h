#pragma once
// What part a component plays in the canvas layout (its rectangle, a canvas group, a mask,
// a world anchor, a layout group, a graphic), found once per component type and then read
// from a cache keyed by the type's identity. The layout walks every element's components
// every time it runs; asking dynamic_cast (and typeid comparisons, which compare names)
// for each of them was most of its cost.

#include <cstdint>

namespace engine {
class Component;
}

namespace engine::ui {

enum UiPartKind : std::uint8_t {
  kUiNoPart = 0,
  kUiRect = 1 << 0,
  kUiCanvasGroup = 1 << 1,
  kUiMask = 1 << 2,
  kUiWorldAnchor = 1 << 3,
  kUiLayoutGroup = 1 << 4,
  kUiGraphic = 1 << 5,
  kUiCanvas = 1 << 6,
};

// The kinds of `component`'s dynamic type (a graphic may also be anything else).
[[nodiscard]] std::uint8_t UiPartKindsOf(const Component& component);

}  // namespace engine::ui
