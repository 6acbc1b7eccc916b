#pragma once
// Receiver of the first touch: press, move, release and cancel. The run controller says
// who listens in each run state; positions are screen pixels with z = 0.

#include <glm/vec3.hpp>

namespace game {

class IInputsListener {
 public:
  virtual void InputDown(const glm::vec3& screenPosition) = 0;
  virtual void InputMove(const glm::vec3& screenPosition) = 0;
  virtual void InputUp() = 0;
  virtual void InputCancel() = 0;

 protected:
  ~IInputsListener() = default;
};

}  // namespace game
