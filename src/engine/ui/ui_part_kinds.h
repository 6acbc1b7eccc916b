#pragma once
// What part a component plays in the canvas layout (its rectangle, a canvas group, a mask,
// a world anchor, a layout group, a graphic), found once per component type and then read
// from a cache keyed by the type's identity. The layout walks every element's components
// every time it runs; asking dynamic_cast (and typeid comparisons, which compare names)
// for each of them was most of its cost.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/component.h"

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

namespace detail {
// The cache: an open-addressing table keyed by the type_info object's address (a type
// gives the same object every time), never evicting, as the program has a few hundred
// component types at most. The layout runs on the game thread only.
struct UiPartKindsLine {
  const std::type_info* type = nullptr;
  std::uint8_t kinds = kUiNoPart;
};
inline std::array<UiPartKindsLine, 1024> uiPartKindsLines{};
[[nodiscard]] inline std::size_t UiPartKindsHome(const std::type_info* type) {
  // Fibonacci hashing spreads the addresses, which lie close together.
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15u) >>
                                  54);
}
// Looks further along the table, or classifies and remembers the type.
std::uint8_t FindOrClassifyUiParts(const Component& component, std::size_t home);
}  // namespace detail

// The kinds of `component`'s dynamic type (a graphic may also be anything else). Inline:
// the layout and its fingerprint ask it for every component they walk.
[[nodiscard]] inline std::uint8_t UiPartKindsOf(const Component& component) {
  const std::type_info* type = &typeid(component);
  const std::size_t home = detail::UiPartKindsHome(type);
  const detail::UiPartKindsLine& line = detail::uiPartKindsLines[home];
  return line.type == type ? line.kinds : detail::FindOrClassifyUiParts(component, home);
}

}  // namespace engine::ui
