#pragma once
// UIInputBlocker: marks a UI element that the runner's steering must leave alone (a
// touch that starts over it does not steer), without making it a control. Content:
//   {"type": "UIInputBlocker"}
// It is the engine's InputBlocker under the name the screens use, so the event system's
// "is the pointer over the UI" test counts it too.

#include "engine/ui/pointer_handler.h"

namespace toolkit {

class UIInputBlocker final : public engine::ui::InputBlocker {};

}  // namespace toolkit
