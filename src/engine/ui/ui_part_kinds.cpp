#include "engine/ui/ui_part_kinds.h"

#include <array>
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

std::uint8_t UiPartKindsOf(const Component& component) {
  // Keyed by the type_info object's address in a small direct-mapped table: a type gives
  // the same object every time, and two types that share a line only classify again.
  struct Line {
    const std::type_info* type = nullptr;
    std::uint8_t kinds = kUiNoPart;
  };
  // The layout runs on the game thread only.
  static std::array<Line, 256> lines;
  const std::type_info* type = &typeid(component);
  Line& line = lines[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (lines.size() - 1)];
  if (line.type != type)
    line = {type, Classify(component)};
  return line.kinds;
}

}  // namespace engine::ui
