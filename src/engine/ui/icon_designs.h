#pragma once
// The drawings of the game's icons, painted into an IconPainter's unit square.

#include <span>
#include <string_view>

#include "engine/ui/icon_painter.h"

namespace engine::ui {

struct IconDesign {
  std::string_view name;
  void (*paint)(IconPainter& painter);
};

// Every icon of the sprite atlas except the plain pieces (white, rounded-panel, circle).
[[nodiscard]] std::span<const IconDesign> IconDesigns();

}  // namespace engine::ui
