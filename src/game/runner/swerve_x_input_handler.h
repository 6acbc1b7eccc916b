#pragma once
// SwerveXInputHandler: on the runner's moved object (`toMove`); turns a horizontal drag into
// the wanted lateral position, its own local x, and keeps that position between the walls
// found by ray casts on the "Wall" layer each physics step.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/runner/inputs_listener.h"

namespace game {

class SwerveXInputHandler final : public engine::Component, public IInputsListener {
 public:
  static constexpr float xToAdd = 0.3f;        // clearance kept from a wall or a blocking object
  static constexpr float kProbeHeight = 0.5f;  // height of the wall probes above the feet

  float sensibility = 20;  // lateral world units per screen height of drag
  float trackWidth = 5;    // replaced by CoreDef.levelWidth at setup

  // The wanted lateral position (local x of this object), clamped into [l, r] at every
  // physics step while steering.
  [[nodiscard]] float TargetWorldX() const { return targetWorldX_; }
  // Horizontal finger movement of the last move event, in pixels; 0 after a release, a
  // cancel and any switch of the steering.
  [[nodiscard]] float deltaX() const { return deltaX_; }
  [[nodiscard]] bool canMove() const { return canMove_; }
  // The bounds of the last probe, in the parent's local x (the track's lateral axis);
  // half the track width on either side until the first probe.
  [[nodiscard]] float r() const { return probed_ ? r_ : trackWidth / 2; }
  [[nodiscard]] float l() const { return probed_ ? l_ : -trackWidth / 2; }
  [[nodiscard]] bool hitR() const { return hitR_; }
  [[nodiscard]] bool hitL() const { return hitL_; }
  [[nodiscard]] bool hitF() const { return hitF_; }

  // The drag is absolute from the press: the finger's horizontal travel since the press,
  // scaled by sensibility / the screen height in pixels, is added to the lateral position
  // at the press. A wanted position past a bound shifts the anchor, so pushing against a
  // wall builds no travel that would have to be undone. Ignored (apart from remembering the
  // position) while steering is off.
  void InputDown(const glm::vec3& screenPosition) override;
  void InputMove(const glm::vec3& screenPosition) override;
  // The target stays: the runner keeps its lane after release.
  void InputUp() override { deltaX_ = 0; }
  void InputCancel() override { deltaX_ = 0; }
  // Switches steering; switching it on continues from where the finger last was (a press
  // and a move at that position), without a jump.
  void activeControl(bool active);
  // The target where the object stands now, and a finger still down drags on from there
  // (the runner was moved under it: a revive).
  void ResetTarget();
  // While steering: probes the walls and clamps the target into the bounds, once per
  // physics step. The mover calls it before it moves, so that the step's movement never
  // chases a target past a wall; the handler's own step then does nothing more.
  void UpdateBounds();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  // UpdateBounds, when the mover has not run it in this step.
  void OnPhysicsStep() override;

 private:
  void ProbeWalls();
  [[nodiscard]] float Clamp(float x) const;

  float targetWorldX_ = 0;
  float deltaX_ = 0;
  bool canMove_ = false;
  glm::vec3 downScreenPos_{0.0f};
  float xWorldPosOnDown_ = 0;
  glm::vec3 lastDownScreenPos_{0.0f};
  glm::vec3 lastPos_{0.0f};
  glm::vec3 lastScreenPosTmp_{0.0f};
  std::uint32_t wallLayer_ = 0;
  float lastMoveX_ = 0;
  float r_ = 0;
  float l_ = 0;
  bool probed_ = false;
  double lastProbeTime_ = -1;  // the physics step of the last probe
  glm::vec3 hitPosLeft_{0.0f};
  glm::vec3 hitPosRight_{0.0f};
  glm::vec3 hitPosForward_{0.0f};
  bool hitR_ = false;
  bool hitL_ = false;
  bool hitF_ = false;
};

}  // namespace game
