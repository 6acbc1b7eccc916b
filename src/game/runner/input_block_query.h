#pragma once
// IInputBlockQuery: whether a touch at a screen point lands on the user interface (a button
// or an input blocker), so that it must not steer. The UI provides it as an engine system;
// without one nothing is blocked.

#include <glm/vec2.hpp>

namespace game {

class IInputBlockQuery {
 public:
  // `screenPosition` in drawable pixels, origin at the bottom left.
  [[nodiscard]] virtual bool IsInputBlocked(const glm::vec2& screenPosition) = 0;

 protected:
  ~IInputBlockQuery() = default;
};

}  // namespace game
