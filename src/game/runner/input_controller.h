#pragma once
// InputController: a scene component outside the runner. Each frame it reads the first
// touch and forwards press, move and release to the run controller's current input
// listener (the runner's sideways input while a run is started; nobody otherwise). A press
// that begins on the user interface (see IInputBlockQuery) never steers, whatever the
// finger does afterwards; a cancelled touch sends nothing.

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class CoreController;
class IInputBlockQuery;

class InputController final : public engine::Component {
 public:
  // Out of line: the referenced component types are complete only there.
  InputController();
  InputController(const InputController& other);
  ~InputController() override;

  engine::Ref<CoreController> core;

  // A press was accepted and not yet released.
  [[nodiscard]] bool downValid() const { return downValid_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;

 private:
  [[nodiscard]] bool Blocked(const glm::vec2& position) const;

  bool downValid_ = false;
};

}  // namespace game
