#pragma once
// SwerveXInputHandler: on the runner's moved object; turns a horizontal drag into the
// wanted lateral position (its own local x), kept between the track's bounds.

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "game/runner/inputs_listener.h"

namespace game {

class SwerveXInputHandler final : public engine::Component, public IInputsListener {
 public:
  float sensibility = 20;  // lateral world units per screen height of drag
  float trackWidth = 5;    // replaced by CoreDef.levelWidth at setup

  [[nodiscard]] float TargetWorldX() const { return targetWorldX_; }
  [[nodiscard]] float deltaX() const { return deltaX_; }
  [[nodiscard]] bool canMove() const { return canMove_; }

  // The drag is absolute from the press: the finger's horizontal travel since the press,
  // scaled by sensibility / the screen height in pixels, is added to the lateral position at the
  // press. Pushing past a bound shifts the anchor so no dead travel builds up.
  void InputDown(const glm::vec3& screenPosition) override;
  void InputMove(const glm::vec3& screenPosition) override;
  // The target stays: the runner keeps its lane after release.
  void InputUp() override { deltaX_ = 0; }
  void InputCancel() override { deltaX_ = 0; }
  // Switches steering; switching it on continues from where the finger is, without a jump.
  void activeControl(bool active);

  void Reflect(engine::Visitor& v) override;

 private:
  [[nodiscard]] float LeftBound() const { return -trackWidth / 2; }
  [[nodiscard]] float RightBound() const { return trackWidth / 2; }

  float targetWorldX_ = 0;
  float deltaX_ = 0;
  bool canMove_ = false;
  glm::vec3 downScreenPos_{0.0f};
  float xWorldPosOnDown_ = 0;
  glm::vec3 lastDownScreenPos_{0.0f};
  glm::vec3 lastScreenPosTmp_{0.0f};
};

}  // namespace game
