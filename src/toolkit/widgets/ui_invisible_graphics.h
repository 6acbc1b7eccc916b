#pragma once
// Invisible touch targets of the screens. Both take touches and add no triangles, so a
// full-screen tap area costs no drawing:
//   UITouchable          — a touch area over or around a control ("tap anywhere"),
//   UINonDrawingGraphic  — the hit surface of a control that has no picture of its own.
// Content: {"type": "UITouchable"}, {"type": "UINonDrawingGraphic", "raycastTarget": true}
// They are the engine's TouchArea under the names the screens use.

#include "engine/ui/graphic.h"

namespace toolkit {

class UITouchable final : public engine::ui::TouchArea {};

class UINonDrawingGraphic final : public engine::ui::TouchArea {};

}  // namespace toolkit
