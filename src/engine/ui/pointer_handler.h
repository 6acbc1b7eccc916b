#pragma once
// What controls implement to hear the touch. The event system delivers to the first
// component up the hierarchy from the touched graphic (its own object first, up to the
// canvas) that handles the kind of event:
//   press:  OnPointerDown on touch, OnPointerUp on release (delivered to the pressed
//           handler even when the touch ends elsewhere), OnPointerClick when the touch ends
//           on the same handler without having become a drag;
//   drag:   once the touch travels past the drag threshold the click is off; the nearest
//           drag handler gets OnBeginDrag / OnDrag / OnEndDrag. When there is one, the
//           press handler gets its OnPointerUp at once (with `cancelled` set), so a button
//           inside a scroll view lets go while the view scrolls.

#include <glm/vec2.hpp>

#include "engine/ui/canvas_layout.h"

namespace engine::ui {

struct PointerEvent {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.0f};  // where the touch began
  glm::vec2 delta{0.0f};          // since the previous frame
  // The touch ended by a cancel (focus loss) or by a drag taking it over.
  bool cancelled = false;
  // The screen as the event system saw it (for ScreenToElement).
  UiScreen screen;
};

class PointerHandler {
 public:
  [[nodiscard]] virtual bool HandlesPress() const { return true; }
  [[nodiscard]] virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
  PointerHandler& operator=(const PointerHandler&) = default;
  ~PointerHandler() = default;
};

// Marks an element as a surface the game's own touch handling must leave alone
// (IsPointerOverUI answers true over it), without making it a control. Not final: the
// game's widgets give it their own content name.
class InputBlocker : public Component {
 public:
  void Reflect(Visitor& /*v*/) override {}
};

}  // namespace engine::ui
