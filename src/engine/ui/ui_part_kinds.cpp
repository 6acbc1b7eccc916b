/*
 * Fills the per-type cache behind UiPartKindsOf. A lookup that misses its home line lands here,
 * probes onward line by line, and on an empty line classifies the component with dynamic_cast and
 * stores the result while there is room.
 */
#include "engine/ui/ui_part_kinds.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_anchor.h"

namespace engine::ui {
namespace {

std::uint8_t Classify(const Component& c) {
  // Kinds are bits and the tests are independent, so one type can carry several.
  std::uint8_t kinds = kUiNoPart;
  if (dynamic_cast<const RectTransform*>(&c) != nullptr)
    kinds |= kUiRect;
  if (dynamic_cast<const CanvasGroup*>(&c) != nullptr)
    kinds |= kUiCanvasGroup;
  if (dynamic_cast<const RectMask*>(&c) != nullptr)
    kinds |= kUiMask;
  if (dynamic_cast<const WorldAnchor*>(&c) != nullptr)
    kinds |= kUiWorldAnchor;
  if (dynamic_cast<const LayoutGroup*>(&c) != nullptr)
    kinds |= kUiLayoutGroup;
  if (dynamic_cast<const Graphic*>(&c) != nullptr)
    kinds |= kUiGraphic;
  if (dynamic_cast<const Canvas*>(&c) != nullptr)
    kinds |= kUiCanvas;
  return kinds;
}

}  // namespace

namespace detail {

std::uint8_t FindOrClassifyUiParts(const Component& component, std::size_t home) {
  // A power-of-two size lets the mask wrap the probe; 1 << (64 - 54) is 1024, matching the 10 bits
  // the home hash keeps.
  static_assert((uiPartKindsLines.size() & (uiPartKindsLines.size() - 1)) == 0);
  static_assert(uiPartKindsLines.size() == std::size_t{1} << (64 - 54));
  const std::type_info* type = &typeid(component);
  const std::size_t mask = uiPartKindsLines.size() - 1;
  // At most half the table is filled, so every probe meets an empty line.
  static std::size_t filled = 0;
  for (std::size_t i = home;; i = (i + 1) & mask) {
    UiPartKindsLine& line = uiPartKindsLines[i];
    if (line.type == type)
      return line.kinds;
    if (line.type == nullptr) {
      const std::uint8_t kinds = Classify(component);
      // After 512 types, a new one is still answered correctly but is classified again on each
      // call.
      if (filled < uiPartKindsLines.size() / 2) {
        line = {type, kinds};
        ++filled;
      }
      return kinds;
    }
  }
}

}  // namespace detail

}  // namespace engine::ui
